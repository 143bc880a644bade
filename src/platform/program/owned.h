#pragma once
// The one owner of each piece of state. Every value a layer above the platform keeps from one call
// to the next (a global, a static member, a state struct or its fields) is declared
// Owned<"<layer>", T>: the layer named is its owner, whose functions change it; every other layer
// reads it and changes it only by calling those functions. What the owner guards includes what
// the value reaches: a write through a pointer or smart pointer held in it (the ini store's files,
// the MIDI ports, a window's gadgets) is a write of that state.
//
// In the program Owned<L, T> is T. The build holds the rule with a second compilation of every
// file, without code (the targets owners_check_<layer> and owners_check_tests, cmake/syntax-only):
// there VELLUMORE_OWNERS_CHECK names the file's layer ("" for tests, benchmarks and fuzz targets,
// which own nothing), and Owned<L, T> is const T for every layer L but that one, with every
// pointer and smart pointer to something writable in it, also as the element of a list, vector,
// array or optional, held in an owners_check::ConstThrough, which passes the const on to what it
// points to. A write from another layer (an assignment, ++, a non-const reference or
// pointer, a call of a member that changes, as push_back, also through a pointer the state holds)
// does not compile, and the program is not linked.
#include <algorithm>
#include <cstddef>
#include <string_view>
#include <type_traits>

#ifdef VELLUMORE_OWNERS_CHECK
#include <array>
#include <list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#endif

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

namespace owners_check {
// A pointer or smart pointer P held in another layer's state, as this layer sees it: what it points
// to is const while the holder is (every holder of such state is const here), so a write through
// it does not compile; a const pointer to it is handed out where one is asked for, a base class's
// too. It cannot be copied: a copy would be a holder that is not const.
template <typename P>
class ConstThrough {
public:
    using element_type = std::remove_reference_t<decltype(*std::declval<P&>())>;

    ConstThrough() = default;
    ConstThrough(const ConstThrough&) = delete;
    ConstThrough& operator=(const ConstThrough&) = delete;
    ConstThrough(ConstThrough&&) = default;
    ConstThrough& operator=(ConstThrough&&) = default;
    template <typename U>
        requires std::is_constructible_v<P, U&&>
    ConstThrough(U&& p) : p_(std::forward<U>(p)) {}
    // What a test's Arrange hands out is not const: it may point the holder elsewhere.
    template <typename U>
        requires std::is_assignable_v<P&, U&&>
    ConstThrough& operator=(U&& p) {
        p_ = std::forward<U>(p);
        return *this;
    }

    const element_type* get() const { return std::to_address(p_); }
    element_type* get() { return std::to_address(p_); }
    const element_type* operator->() const { return get(); }
    element_type* operator->() { return get(); }
    const element_type& operator*() const { return *get(); }
    element_type& operator*() { return *get(); }
    operator const element_type*() const { return get(); }
    operator element_type*() { return get(); }

private:
    P p_{};
};

// What another layer sees of a value of type T, before the const: T itself, but for a pointer or
// smart pointer to something writable (an object, not a function), and for the containers the
// state keeps such pointers in.
template <typename T>
struct Guarded {
    using type = T;
};
template <typename T>
using GuardedT = typename Guarded<T>::type;
template <typename T>
concept WritableObject = std::is_object_v<T> && !std::is_const_v<T>;
template <WritableObject T>
struct Guarded<T*> {
    using type = ConstThrough<T*>;
};
template <WritableObject T, typename D>
struct Guarded<std::unique_ptr<T, D>> {
    using type = ConstThrough<std::unique_ptr<T, D>>;
};
template <WritableObject T>
struct Guarded<std::shared_ptr<T>> {
    using type = ConstThrough<std::shared_ptr<T>>;
};
template <typename T>
struct Guarded<std::list<T>> {
    using type = std::list<GuardedT<T>>;
};
template <typename T>
struct Guarded<std::vector<T>> {
    using type = std::vector<GuardedT<T>>;
};
template <typename T, std::size_t N>
struct Guarded<std::array<T, N>> {
    using type = std::array<GuardedT<T>, N>;
};
template <typename T>
struct Guarded<std::optional<T>> {
    using type = std::optional<GuardedT<T>>;
};
}  // namespace owners_check

template <LayerName Owner, typename T>
using Owned = std::conditional_t<WritableHere<Owner>, T, const owners_check::GuardedT<T>>;
#else
template <LayerName Owner>
inline constexpr bool WritableHere = true;
inline constexpr bool ArrangeAllowed = true;

template <LayerName Owner, typename T>
using Owned = T;
#endif

// Test seam: a test arranges a piece of state by hand, as the program's own functions would not
// leave it or only by a long way round: Arrange(Practice.Latenz) = 20,
// Arrange(SaveTyp::LektionListe).push_back(step), Arrange(MIDI::MidiIn)->closePort(). The program
// has no use for it: in the owners check it is there only for tests, benchmarks and fuzz targets.
template <typename T>
    requires ArrangeAllowed
constexpr T& Arrange(const T& state) {
    return const_cast<T&>(state);
}
