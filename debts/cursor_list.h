// The program's doubly linked list with an end sentinel and a cursor. An item
// handed out by removal belongs to the caller; items still in the list when it
// is destroyed go with it. Debt lists, payment schedules and graph samples are
// all kept in it.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace owezap {

// Shared by every list of the program, as the entry dialog shows them.
extern const char* listStatusMessage;   // none, "End of List" or "Beginning of List"
extern bool endReached;

inline constexpr const char* endOfListText = "End of List";
inline constexpr const char* beginningOfListText = "Beginning of List";

template <typename T>
class CursorList {
public:
    CursorList() : head_(new Node{}), cursor_(head_), sentinel_(head_) {}
    CursorList(const CursorList&) = delete;
    CursorList& operator=(const CursorList&) = delete;
    ~CursorList() { releaseNodes(); }

    void append(T* item)
    {
        Node* sentinel = sentinel_;
        sentinel->item = item;
        Node* fresh = new Node{};
        fresh->prev = sentinel;
        sentinel->next = fresh;
        cursor_ = fresh;
        sentinel_ = fresh;
        endReached = false;
        indexed_ = false;
    }

    void rewind()
    {
        cursor_ = head_;
        endReached = false;
    }

    T* first()
    {
        if (head_->next == nullptr)
            return nullptr;
        cursor_ = head_->next;
        return head_->item;
    }

    T* next()
    {
        listStatusMessage = nullptr;
        T* item = cursor_->item;
        if (cursor_->next != nullptr) {
            cursor_ = cursor_->next;
        } else {
            endReached = true;
            listStatusMessage = endOfListText;
        }
        return item;
    }

    T* previous()
    {
        listStatusMessage = nullptr;
        if (endReached) {
            endReached = false;
        } else if (cursor_->prev != nullptr && cursor_->prev->prev != nullptr) {
            cursor_ = cursor_->prev;
        } else {
            listStatusMessage = beginningOfListText;
        }
        return current();
    }

    T* current() const { return cursor_->prev ? cursor_->prev->item : nullptr; }

    // Requires a current item; the old item is not destroyed.
    void replaceCurrent(T* item)
    {
        cursor_->prev->item = item;
        indexed_ = false;
    }

    // The current node takes over the cursor node's item and links; the removed
    // item is handed back to the caller, the new current item is returned.
    T* removeCurrent(T** removed = nullptr)
    {
        Node* node = cursor_->prev;
        if (node == nullptr)
            return nullptr;
        if (removed)
            *removed = node->item;
        indexed_ = false;
        Node* gone = cursor_;
        node->item = gone->item;
        node->next = gone->next;
        if (gone->next)
            gone->next->prev = node;
        if (gone == sentinel_)
            sentinel_ = node;
        delete gone;
        cursor_ = node->next ? node->next : node;
        return current();
    }

    bool hasItems() const { return head_->next != nullptr; }

    std::size_t size() const
    {
        std::size_t n = 0;
        for (Node* node = head_; node->next; node = node->next)
            ++n;
        return n;
    }

    // Item at position i, without moving the cursor; none past the end.
    T* at(std::size_t i) const
    {
        Node* node = head_;
        for (; node->next && i > 0; node = node->next)
            --i;
        return node->next ? node->item : nullptr;
    }

    // Visits every item in order without moving the cursor.
    template <typename F>
    void forEach(F&& visit) const
    {
        for (Node* node = head_; node->next; node = node->next)
            visit(node->item);
    }

    // Every item in order, from an index kept until the list's links change: walking
    // a long list node by node waits for each node in turn. Valid until the next change.
    const std::vector<T*>& items() const
    {
        if (!indexed_) {
            index_.clear();
            for (Node* node = head_; node->next; node = node->next)
                index_.push_back(node->item);
            indexed_ = true;
        }
        return index_;
    }

    // The last item, or none; the cursor does not move.
    T* last() const { return sentinel_->prev ? sentinel_->prev->item : nullptr; }

    // Puts the cursor past the last item, where an append leaves it.
    void seekEnd()
    {
        cursor_ = sentinel_;
        endReached = false;
    }

    // Exchanges nodes and cursors with another list.
    void swapNodes(CursorList& other)
    {
        std::swap(head_, other.head_);
        std::swap(cursor_, other.cursor_);
        std::swap(sentinel_, other.sentinel_);
        indexed_ = false;
        other.indexed_ = false;
    }

    // Destroys every item and leaves the sentinel alone.
    void destroyAll()
    {
        releaseNodes();
        head_ = new Node{};
        cursor_ = head_;
        sentinel_ = head_;
    }

private:
    struct Node {
        T* item = nullptr;
        Node* next = nullptr;
        Node* prev = nullptr;
    };

    void releaseNodes()
    {
        Node* node = head_;
        while (node) {
            Node* following = node->next;
            delete node->item;
            delete node;
            node = following;
        }
        head_ = nullptr;
        cursor_ = nullptr;
        sentinel_ = nullptr;
        indexed_ = false;
    }

    Node* head_;
    Node* cursor_;
    // The end node, kept so that the end of a long list is found without a walk.
    Node* sentinel_;
    mutable std::vector<T*> index_;
    mutable bool indexed_ = false;
};

}
