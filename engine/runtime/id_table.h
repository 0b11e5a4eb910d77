// A map from ids that only grow to pointers, answered in constant time: slot (id - first) of a page of
// 512. A page whose slots are all empty is freed (but for the newest, which new ids are filling), so the
// memory follows the live ids and not every id ever made.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tolvane::engine {

template <class T>
class IdTable {
  public:
    explicit IdTable(std::int64_t first) : first_(first) {}

    T* find(std::int64_t id) const {
        // An id below the first wraps to a huge place and reads as absent.
        const std::uint64_t at = static_cast<std::uint64_t>(id) - static_cast<std::uint64_t>(first_);
        const std::uint64_t page = at >> page_bits;
        if (page >= pages_.size())
            return nullptr;
        const Page* p = pages_[page].get();
        return p ? p->slots[at & page_mask] : nullptr;
    }

    // `id` is at least the first and no slot holds it.
    void insert(std::int64_t id, T* value) {
        const std::uint64_t at = static_cast<std::uint64_t>(id) - static_cast<std::uint64_t>(first_);
        const std::uint64_t page = at >> page_bits;
        if (page >= pages_.size()) {
            // The last page is no longer the one being filled: free it if nothing in it lives.
            if (!pages_.empty() && pages_.back() && pages_.back()->used == 0)
                pages_.back().reset();
            pages_.resize(page + 1);
        }
        std::unique_ptr<Page>& p = pages_[page];
        if (!p)
            p = std::make_unique<Page>();
        p->slots[at & page_mask] = value;
        ++p->used;
        ++size_;
    }

    void erase(std::int64_t id) {
        const std::uint64_t at = static_cast<std::uint64_t>(id) - static_cast<std::uint64_t>(first_);
        const std::uint64_t page = at >> page_bits;
        if (page >= pages_.size() || !pages_[page] || !pages_[page]->slots[at & page_mask])
            return;
        Page& p = *pages_[page];
        p.slots[at & page_mask] = nullptr;
        --p.used;
        --size_;
        if (p.used == 0 && page + 1 < pages_.size())
            pages_[page].reset();
    }

    std::size_t size() const { return size_; }

  private:
    static constexpr int page_bits = 9;
    static constexpr std::uint64_t page_mask = (std::uint64_t{1} << page_bits) - 1;
    struct Page {
        std::array<T*, std::size_t{1} << page_bits> slots{};
        int used = 0;
    };
    std::vector<std::unique_ptr<Page>> pages_;
    std::int64_t first_;
    std::size_t size_ = 0;
};

}  // namespace tolvane::engine
