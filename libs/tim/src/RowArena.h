#pragma once
// Storage for the messages and elements of one store read: they are carved
// from blocks instead of taking an allocation each. A block is free again
// when the last object in it is released, on any thread; each thread keeps
// one free block for its next read.

#include <atomic>
#include <cstddef>
#include <new>

namespace tim {

class RowArena
{
public:
    RowArena() = default;
    RowArena(const RowArena&) = delete;
    RowArena& operator=(const RowArena&) = delete;
    ~RowArena()
    {
        if (m_block)
            m_block->release();
    }

    void* take(size_t bytes)
    {
        const size_t need = kHeader + rounded(bytes);
        if (!m_block || m_block->used + need > m_block->size) {
            if (m_block)
                m_block->release();
            m_block = Block::make(need);
        }
        char* at = reinterpret_cast<char*>(m_block) + m_block->used;
        m_block->used += need;
        m_block->refs.fetch_add(1, std::memory_order_relaxed);
        *reinterpret_cast<Block**>(at) = m_block;
        return at + kHeader;
    }

    static void give(void* p)
    {
        (*reinterpret_cast<Block**>(static_cast<char*>(p) - kHeader))->release();
    }

private:
    // Each object is preceded by its block's address.
    static constexpr size_t kHeader = alignof(std::max_align_t);
    // About thirty rows of a message and a text element.
    static constexpr size_t kBlockBytes = 16384;
    static constexpr size_t rounded(size_t n) { return (n + kHeader - 1) / kHeader * kHeader; }

    struct Block;
    // The thread's free block, given back when the thread ends.
    struct Spare
    {
        Block* block = nullptr;
        ~Spare();
    };
    static Spare& spare()
    {
        static thread_local Spare s;
        return s;
    }
    static bool& ended()
    {
        static thread_local bool e = false;
        return e;
    }

    struct Block
    {
        Block(size_t start, size_t total) : used(start), size(total) {}
        // The objects carved from it, and the arena while it carves from it.
        std::atomic<size_t> refs{1};
        size_t used;
        size_t size;

        static Block* make(size_t need)
        {
            const size_t start = rounded(sizeof(Block));
            const size_t size = start + need > kBlockBytes ? start + need : kBlockBytes;
            void* at = nullptr;
            if (size == kBlockBytes && !ended() && spare().block) {
                at = spare().block;
                spare().block = nullptr;
            } else {
                at = ::operator new(size);
            }
            return new (at) Block(start, size);
        }
        void release()
        {
            if (refs.fetch_sub(1, std::memory_order_acq_rel) != 1)
                return;
            if (size == kBlockBytes && !ended() && !spare().block)
                spare().block = this;
            else
                ::operator delete(this);
        }
    };

    Block* m_block = nullptr;
};

inline RowArena::Spare::~Spare()
{
    ended() = true;
    ::operator delete(block);
}

// For std::allocate_shared: the object and its count in the arena. Only
// allocate uses the arena; the copy a count keeps never reads it.
template <typename T>
struct RowAllocator
{
    using value_type = T;
    explicit RowAllocator(RowArena* a) : arena(a) {}
    template <typename U>
    RowAllocator(const RowAllocator<U>& other) : arena(other.arena)
    {
    }
    T* allocate(size_t n) { return static_cast<T*>(arena->take(n * sizeof(T))); }
    void deallocate(T* p, size_t) { RowArena::give(p); }
    template <typename U>
    bool operator==(const RowAllocator<U>& other) const
    {
        return arena == other.arena;
    }
    template <typename U>
    bool operator!=(const RowAllocator<U>& other) const
    {
        return arena != other.arena;
    }
    RowArena* arena;
};

}  // namespace tim
