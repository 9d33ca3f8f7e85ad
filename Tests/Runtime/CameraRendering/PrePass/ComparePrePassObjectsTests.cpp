// The order of the opaque queue in the light pre-pass path.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/CameraRendering/PrePass/PrePassRenderLoop.h"

TEST(ComparePrePassObjects, SortsByLayerOrderQueueLightmapBatchThenNearerFirst)
{
    std::vector<RenderObjectData> queue(7);
    for (size_t i = 0; i < queue.size(); ++i)
        queue[i].customSortOrder = uint16_t(i); // the name each record carries through the sort
    queue[0].sortingLayer = 1;
    queue[1].sortingOrder = 1;
    queue[2].queueIndex = 2001;
    queue[3].lightmapIndex = 3;
    queue[4].staticBatchIndex = 7; // static batches first
    queue[5].sortDistance = -1;    // nearer (a larger key) first
    queue[6].sortDistance = -9;
    for (RenderObjectData& object : queue)
        if (object.queueIndex == 0)
            object.queueIndex = 2000;
    std::sort(queue.begin(), queue.end(), ComparePrePassObjects);
    std::vector<int> order;
    for (const RenderObjectData& object : queue)
        order.push_back(object.customSortOrder);
    EXPECT_EQ((std::vector<int>{3, 4, 5, 6, 2, 1, 0}), order);
}
