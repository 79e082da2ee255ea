#pragma once
// The opening's helicopter: "Studio" with its "heli" below, drawn in the
// game's flat look, with a spinning rotor. Its flight (relative to "Studio",
// which the opening puts at the avatar's start): in from the left by 0.9 s,
// a hover during which event 1 (at 1.0 s) drops the avatar, and out to the
// right, with event 2 (at 2.6 s) when it has left. Mirrored, it comes from
// the right.
namespace engine {
class Node;
}

namespace content {

constexpr float kHeliEvent1Sec = 1.0f;
constexpr float kHeliEvent2Sec = 2.6f;

// Creates "Studio" (inactive) with "heli" under `opening`; returns "Studio".
engine::Node* BuildHelicopter(engine::Node* opening);

}  // namespace content
