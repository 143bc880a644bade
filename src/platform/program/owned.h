#pragma once
// The one owner of each piece of state. Every value a layer above the platform keeps from one call
// to the next (a global, a static member, a state struct or its fields) is declared
// Owned<"<layer>", T>: the layer named is its owner, whose functions change it; every other layer
// reads it and changes it only by calling those functions.
//
// In the program Owned<L, T> is T. The build holds the rule with a second compilation of every
// file, without code (the targets owners_check_<layer> and owners_check_tests, cmake/syntax-only):
// there VELLUMORE_OWNERS_CHECK names the file's layer ("" for tests, benchmarks and fuzz targets,
// which own nothing), and Owned<L, T> is const T for every layer L but that one. A write from
// another layer (an assignment, ++, a non-const reference or pointer, a call of a member that
// changes, as push_back) does not compile, and the program is not linked.
#include <algorithm>
#include <cstddef>
#include <string_view>
#include <type_traits>

// A layer's name as a template argument: Owned<"bars", int>.
template <std::size_t N>
struct LayerName {
    char name[N];
    constexpr LayerName(const char (&text)[N]) { std::copy_n(text, N, name); }
    constexpr std::string_view view() const { return {name, N - 1}; }
};

#ifdef VELLUMORE_OWNERS_CHECK
inline constexpr std::string_view CheckedLayer = VELLUMORE_OWNERS_CHECK;
template <LayerName Owner>
inline constexpr bool WritableHere = Owner.view() == CheckedLayer;
inline constexpr bool ArrangeAllowed = CheckedLayer.empty();
#else
template <LayerName Owner>
inline constexpr bool WritableHere = true;
inline constexpr bool ArrangeAllowed = true;
#endif

template <LayerName Owner, typename T>
using Owned = std::conditional_t<WritableHere<Owner>, T, const T>;

// Test seam: a test arranges a piece of state by hand, as the program's own functions would not
// leave it or only by a long way round: Arrange(Practice.Latenz) = 20,
// Arrange(SaveTyp::LektionListe).push_back(step). The program has no use for it: in the owners
// check it is there only for tests, benchmarks and fuzz targets.
template <typename T>
    requires ArrangeAllowed
constexpr T& Arrange(const T& state) {
    return const_cast<T&>(state);
}
