#pragma once
// Objects deleted together under one hold of the object-map lock, so other threads looking ids up never
// see half of the set. The capacity is fixed at creation; adding past it is an internal error and the
// object is refused. Main thread only.
//   ObjectDeleteBatch batch(count);
//   batch.Add(component); batch.Add(gameObject);
//   batch.DeleteAll();
class Object;

class ObjectDeleteBatch
{
  public:
    explicit ObjectDeleteBatch(unsigned capacity);
    // Frees the list; objects not yet deleted stay alive.
    ~ObjectDeleteBatch();
    ObjectDeleteBatch(const ObjectDeleteBatch&) = delete;
    ObjectDeleteBatch& operator=(const ObjectDeleteBatch&) = delete;

    // A persistent object leaves its file first. Null entries are kept and skipped by DeleteAll.
    void Add(Object* object);
    // Unregisters and deletes every entry in order, under the lock; the batch is empty afterwards.
    void DeleteAll();
    unsigned GetCount() const { return m_Count; }

  private:
    unsigned m_Capacity;
    unsigned m_Count;
    Object** m_Items;
};

// Deletes the live objects among the ids in one batch; ids that are not loaded are skipped, nothing is
// loaded.
void DeleteObjectsByInstanceID(const int* instanceIDs, int count);
