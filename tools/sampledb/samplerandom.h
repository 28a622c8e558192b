#pragma once
// A small seeded generator whose output is the same on every platform and
// standard library (std:: distributions are not), so a sample file is
// reproducible from its bill count alone.
#include <cstddef>
#include <cstdint>

namespace sampledb {

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, n); rejection keeps every value equally likely.
    std::uint64_t below(std::uint64_t n)
    {
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
        std::uint64_t v;
        do v = next(); while (v >= limit);
        return v % n;
    }

    // Uniform in [lo, hi].
    std::int64_t between(std::int64_t lo, std::int64_t hi)
    {
        return lo + static_cast<std::int64_t>(below(static_cast<std::uint64_t>(hi - lo + 1)));
    }

    bool percent(int p) { return below(100) < static_cast<std::uint64_t>(p); }

    template <class T, std::size_t N>
    const T &pick(const T (&items)[N]) { return items[below(N)]; }

private:
    std::uint64_t state_;
};

} // namespace sampledb
