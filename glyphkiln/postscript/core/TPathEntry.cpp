/*
 * Grows the pool in blocks that are never reallocated, so entries keep their addresses.
 */
#include "glyphkiln/postscript/core/TPathEntry.h"

#include "glyphkiln/support/FontError.h"

#include <algorithm>
#include <new>

namespace
{
constexpr std::size_t kMinBlockSize = 8;
}

void PathEntryPool::Clear()
{
    m_block.clear();
    m_fullBlocks.clear();
}

void PathEntryPool::StartBlock(std::size_t count)
{
    try
    {
        // Computed before the block is moved away: after 8 entries, a request for one more
        // reserves 16.
        const std::size_t capacity = std::max({count, kMinBlockSize, 2 * m_block.size()});
        if (!m_block.empty())
            m_fullBlocks.push_back(std::move(m_block));
        m_block = {};
        m_block.reserve(capacity);
    }
    catch (const std::bad_alloc&)
    {
        throw FontError(L"***** Memory allocation error *****");
    }
}
