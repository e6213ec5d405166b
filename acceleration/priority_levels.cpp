// Who a month serves when the shares are restated: the priority levels, and the one
// debt of the classic orders (snowball, avalanche), by the notation of acceleration.h.
#include "acceleration/evaluation.h"

namespace owezap::engine {

int16_t Evaluation::countOpenAtLevel(int16_t level, double* interest) const
{
    int16_t count = 0;
    double sum = 0.0;
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const Member& member = members_[i];
        if (member.level == level && member.isOpenWithBalance()) {
            ++count;
            sum += terms_[i].totalInterest;
        }
    }
    if (interest)
        *interest = sum;
    return count;
}

// Where a lower level may follow, the next one down that still has open debts is
// served; otherwise every open debt shares the extra from now on.
void Evaluation::chooseNextLevel()
{
    if (context_.currentLevel < context_.maxPriority) {
        bool found = false;
        int16_t best = 0;
        for (const Member& member : members_) {
            if (member.isOpenWithBalance() && member.level < context_.currentLevel && (!found || member.level > best)) {
                best = member.level;
                found = true;
            }
        }
        if (found) {
            context_.nextLevel = best;
            context_.currentLevel = best;
            context_.levelOpenCount = countOpenAtLevel(best, &context_.levelInterest);
            return;
        }
    }
    context_.priorityMode = false;
}

// A level whose debts are all paid off (or that never had one with a balance) ends.
void Evaluation::serveNextLevelWhileDone()
{
    while (context_.priorityMode) {
        context_.levelOpenCount = countOpenAtLevel(context_.currentLevel, &context_.levelInterest);
        if (context_.levelOpenCount >= 1)
            return;
        chooseNextLevel();
    }
}

void Evaluation::restateShares()
{
    switch (method_) {
    case SpreadMethod::ShareOfInterest: shareByInterest(); return;
    case SpreadMethod::Snowball:
    case SpreadMethod::Avalanche:       giveAllTo(classicTarget()); return;
    case SpreadMethod::MinimumsOnly:    giveAllTo(nullptr); return;
    }
}

// The open debt that the classic orders serve: the smallest balance of the month, or
// the highest annual rate; on a tie the first in the list.
Member* Evaluation::classicTarget()
{
    if (method_ == SpreadMethod::Snowball) {
        if (Member* target = smallestKnown_ ? smallest_.firstOpen() : nullptr)
            return target;
        // Each of them is finishing (or it is the first month): the next smallest,
        // from the debts still open.
        smallest_.clear();
        for (Member* member : owing_)
            if (member->isOpenWithBalance())
                smallest_.offer(member);
        smallestKnown_ = true;
        return smallest_.firstOpen();
    }
    if (method_ == SpreadMethod::Avalanche && !byRate_.empty()) {
        while (rateCursor_ < byRate_.size() && !byRate_[rateCursor_]->isOpenWithBalance())
            ++rateCursor_;
        return rateCursor_ < byRate_.size() ? byRate_[rateCursor_] : nullptr;
    }
    Member* target = nullptr;
    for (Member* member : owing_) {
        if (!member->isOpenWithBalance())
            continue;
        if (!target) {
            target = member;
        } else if (method_ == SpreadMethod::Snowball) {
            if (member->balance() < target->balance())
                target = member;
        } else if (termsOf(*member).statedRate > termsOf(*target).statedRate) {
            target = member;
        }
    }
    return target;
}

// Every other member keeps weight 0 and no extra from the start of the evaluation.
void Evaluation::giveAllTo(Member* target)
{
    if (served_) {
        served_->receivesExtra = false;
        served_->weight = 0.0;
    }
    served_ = target;
    if (served_) {
        served_->receivesExtra = true;
        served_->weight = 1.0;
    }
}

// The shares of the debts served now, over those debts alone, so that all of the
// month's extra reaches them whoever has been paid off before.
void Evaluation::shareByInterest()
{
    serveNextLevelWhileDone();
    double interestSum = 0.0;
    int servedCount = 0;
    for (Member* member : owing_) {
        member->receivesExtra =
            member->isOpenWithBalance() && (!context_.priorityMode || member->level == context_.currentLevel);
        if (member->receivesExtra) {
            interestSum += termsOf(*member).totalInterest;
            ++servedCount;
        }
    }
    for (Member* member : owing_) {
        if (!member->receivesExtra)
            member->weight = 0.0;
        else if (interestSum != 0)
            member->weight = termsOf(*member).totalInterest / interestSum;
        else
            member->weight = 1.0 / servedCount;
    }
}


// The debt that classicTarget would choose, as a place in compact_.
void Evaluation::chooseCompactTarget()
{
    servedAt_ = noDebt;
    auto isOpen = [&](uint32_t at) { return members_[compact_[at].member].state == AccelerationState::Open; };
    if (method_ == SpreadMethod::Snowball) {
        const uint32_t* target = smallestKnown_ ? compactSmallest_.firstOpen(isOpen) : nullptr;
        if (!target) {
            compactSmallest_.restartWithAll();
            for (std::size_t at = 0; at < compact_.size(); ++at)
                if (isOpen(static_cast<uint32_t>(at)))
                    compactSmallest_.offer(compact_[at].balance, static_cast<uint32_t>(at));
            smallestKnown_ = true;
            target = compactSmallest_.firstOpen(isOpen);
        }
        if (target)
            servedAt_ = *target;
        return;
    }
    while (rateCursor_ < byRate_.size() && !byRate_[rateCursor_]->isOpenWithBalance())
        ++rateCursor_;
    if (rateCursor_ == byRate_.size())
        return;
    // compact_ is in list order.
    const uint32_t member = static_cast<uint32_t>(byRate_[rateCursor_] - members_.data());
    auto found = std::lower_bound(compact_.begin(), compact_.end(), member,
                                  [](const CompactDebt& debt, uint32_t index) { return debt.member < index; });
    if (found != compact_.end() && found->member == member)
        servedAt_ = static_cast<std::size_t>(found - compact_.begin());
}

}
