/*
 * Keeps the entries sorted by due date, the latest added first among those of one date. Handing
 * out an entry for change raises mayBeOutOfOrder_, and the next search settles the doubt through
 * isInOrder before it picks binary search or a walk. Unsaved changes are held in two places, the
 * plan's own flag and each entry's, which markWritten clears together.
 */
#include "plan/payment_plan.h"

#include <algorithm>
#include <iterator>

namespace owezap {

bool PaymentPlan::isInOrder() const
{
    // The scan runs only while the flag is up and lowers it if the order proves intact. A date
    // changed after that needs a fresh call of entryAt, which raises the flag again.
    if (mayBeOutOfOrder_)
        mayBeOutOfOrder_ = !std::is_sorted(entries_.begin(), entries_.end(),
                                           [](const auto& a, const auto& b) { return a->dueDate < b->dueDate; });
    return !mayBeOutOfOrder_;
}

// The first entry, from index 0, that is not earlier than the date.
std::vector<std::unique_ptr<PlanEntry>>::const_iterator PaymentPlan::firstNotBefore(const Date& date) const
{
    auto isBefore = [](const std::unique_ptr<PlanEntry>& entry, const Date& d) { return entry->dueDate < d; };
    if (isInOrder())
        return std::lower_bound(entries_.begin(), entries_.end(), date, isBefore);
    return std::find_if_not(entries_.begin(), entries_.end(), [&](const auto& entry) { return isBefore(entry, date); });
}

int PaymentPlan::add(std::unique_ptr<PlanEntry> entry)
{
    auto at = firstNotBefore(entry->dueDate);
    // Taken before the insert, which invalidates the iterator. The entry must not be null, as its
    // date has just been read.
    int index = static_cast<int>(at - entries_.begin());
    entries_.insert(at, std::move(entry));
    modified = true;
    return index;
}

void PaymentPlan::addAll(std::vector<std::unique_ptr<PlanEntry>> added)
{
    if (added.empty())
        return;
    // The merge below needs both ranges sorted, so an unsorted plan takes the entries singly.
    if (!isInOrder()) {
        for (auto& entry : added)
            add(std::move(entry));
        return;
    }
    // Added one by one, each goes before the entries of its date: the last added of a
    // date comes first, and all added come before the entries that were there.
    auto byDueDate = [](const std::unique_ptr<PlanEntry>& a, const std::unique_ptr<PlanEntry>& b) {
        return a->dueDate < b->dueDate;
    };
    // With X in the plan and A, then B added for the same date, this gives B, A; the stable sort
    // keeps that, and the merge gives B, A, X.
    std::reverse(added.begin(), added.end());
    std::stable_sort(added.begin(), added.end(), byDueDate);
    std::vector<std::unique_ptr<PlanEntry>> merged;
    merged.reserve(added.size() + entries_.size());
    // For equal dates std::merge takes from its first range, so the added entries must be that
    // range.
    std::merge(std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()),
               std::make_move_iterator(entries_.begin()), std::make_move_iterator(entries_.end()),
               std::back_inserter(merged), byDueDate);
    entries_ = std::move(merged);
    modified = true;
}

int PaymentPlan::indexOf(const PlanEntry& entry) const
{
    auto at = isInOrder() ? firstNotBefore(entry.dueDate)
                          : std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return *e == entry; });
    // The binary search may stop at a later date or at the end, so the date is compared once more,
    // after the test for the end.
    if (at == entries_.end() || !(**at == entry))
        return -1;
    return static_cast<int>(at - entries_.begin());
}

void PaymentPlan::removeAt(int index)
{
    // An index out of range is ignored. Removing an entry cannot disturb the order of the rest, so
    // the order flag stays as it is.
    if (index >= 0 && index < count())
        entries_.erase(entries_.begin() + index);
}

void PaymentPlan::removeAll()
{
    entries_.clear();
    mayBeOutOfOrder_ = false;
}

bool PaymentPlan::isModified() const
{
    return modified || std::any_of(entries_.begin(), entries_.end(), [](const auto& entry) { return entry->modified; });
}

void PaymentPlan::markWritten()
{
    for (auto& entry : entries_)
        entry->modified = false;
    modified = false;
}

}
