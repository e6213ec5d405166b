// The main window's payment plan: the entries it owns, in ascending order of due
// date. A new entry goes before the existing entries of its date; the place is
// found by binary search, so loading a long plan stays fast. An entry whose date was
// edited stays where it was; while that leaves the plan out of order, adding walks
// from the first entry, as the order rule says.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "plan/plan_entry.h"

namespace owezap {

class PaymentPlan {
public:
    // Answers the index the entry went to; sets modified.
    int add(std::unique_ptr<PlanEntry> entry);

    // The same order as adding them one after another, without moving the entries
    // already there once per new entry.
    void addAll(std::vector<std::unique_ptr<PlanEntry>> added);

    int count() const { return static_cast<int>(entries_.size()); }
    // Its date may be changed through the answer: the plan no longer counts on its order.
    PlanEntry& entryAt(int index)
    {
        mayBeOutOfOrder_ = true;
        return *entries_.at(index);
    }
    const PlanEntry& entryAt(int index) const { return *entries_.at(index); }

    // The first entry due on the entry's date, or -1.
    int indexOf(const PlanEntry& entry) const;

    // Neither touches modified: New and Open empty a plan they offered for saving, and
    // the Delete command marks the plan itself.
    void removeAt(int index);
    void removeAll();

    // Its own flag or any entry's.
    bool isModified() const;
    // After a successful write: the plan and every entry are as on disk.
    void markWritten();

    bool modified = false;

    class ConstIterator {
    public:
        using Inner = std::vector<std::unique_ptr<PlanEntry>>::const_iterator;
        explicit ConstIterator(Inner at) : at_(at) {}
        const PlanEntry& operator*() const { return **at_; }
        ConstIterator& operator++() { ++at_; return *this; }
        friend bool operator==(const ConstIterator&, const ConstIterator&) = default;

    private:
        Inner at_;
    };
    ConstIterator begin() const { return ConstIterator(entries_.begin()); }
    ConstIterator end() const { return ConstIterator(entries_.end()); }

private:
    std::vector<std::unique_ptr<PlanEntry>>::const_iterator firstNotBefore(const Date& date) const;
    bool isInOrder() const;

    std::vector<std::unique_ptr<PlanEntry>> entries_;
    mutable bool mayBeOutOfOrder_ = false;
};

}
