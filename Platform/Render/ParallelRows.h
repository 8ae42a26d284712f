#pragma once
// Runs row(y) for every y in [0, height), splitting large images across a few
// worker threads. Each row is written by exactly one thread and rows do not
// depend on each other, so the result is the same as the plain loop; small
// images stay on the calling thread. Returns when every row is done.

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace Platform::Render {

template <class Row>
void ForEachRow(int width, int height, const Row& row) {
    constexpr long kPixelsPerWorker = 1L << 14;
    const long pixels = static_cast<long>(width) * height;
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const auto workers = static_cast<unsigned>(std::min<long>({8L, static_cast<long>(hardware), pixels / kPixelsPerWorker}));
    if (workers <= 1) {
        for (int y = 0; y < height; ++y) row(y);
        return;
    }
    std::atomic<int> next{0};
    auto work = [&] {
        for (int y = next.fetch_add(1); y < height; y = next.fetch_add(1)) row(y);
    };
    std::vector<std::jthread> helpers;
    helpers.reserve(workers - 1);
    for (unsigned i = 1; i < workers; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones running (and this one) share the rows
        }
    }
    work();
}

}  // namespace Platform::Render
