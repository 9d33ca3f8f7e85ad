#pragma once
// TransferPlainRead: the read of a structure declared with NORVO_DECLARE_PLAIN_SERIALIZE. Its layout is
// made from its routine on the first read of the type (thread-safe, from that object's field
// addresses) and kept; data in the other byte order, and layouts that are not plain, are read by the
// routine itself.
#include "Runtime/Objects/Serialize/PlainLayoutTransfer.h"
#include "Runtime/Objects/Serialize/PlainTransferLayout.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"

template <class T> PlainTransferLayout MakePlainTransferLayout(T& data)
{
    PlainTransferLayout layout;
    PlainLayoutTransfer probe(layout, &data, sizeof(T));
    data.Transfer(probe);
    return layout;
}

template <class T> void TransferPlainRead(StreamedBinaryRead& read, T& data)
{
    static const PlainTransferLayout layout = MakePlainTransferLayout(data);
    if (layout.IsPlain() && !read.ConvertEndianess())
        layout.Read(read.GetCachedReader(), &data);
    else
        data.template Transfer<StreamedBinaryRead>(read);
}
