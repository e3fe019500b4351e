// The stand-ins' record of what reached them (see AndroidStandIns.h for what is kept), and the
// small ring buffer it is kept in: a fixed number of slots reused in turn, so that noting a
// call in steady play (a vibration per gem) stops allocating once the slots are warm.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/java/StandIn.h"
#include "platform/android/AndroidStandIns.h"

namespace platform::android::detail {

template <class T, std::size_t N>
class Ring {
public:
    // The slot to fill next (the oldest one once all are used).
    T& Push() {
        T& slot = slots[next];
        next = (next + 1) % N;
        ++total;
        return slot;
    }
    std::vector<T> InOrder() const {
        std::vector<T> out;
        const std::size_t kept = total < N ? total : N;
        out.reserve(kept);
        for (std::size_t i = 0; i < kept; ++i) out.push_back(slots[(next + N - kept + i) % N]);
        return out;
    }
    std::size_t Total() const { return total; }
    void Clear() {
        next = 0;
        total = 0;
    }

private:
    std::array<T, N> slots{};
    std::size_t next = 0;
    std::size_t total = 0;
};

// Notes one call received by a stand-in.
void Note(BridgeCall::Kind kind, std::string_view owner, std::string_view member,
          std::initializer_list<engine::java::Value> args = {});

// A stand-in class whose static field reads are noted too.
class NotedClass : public engine::java::StandInClass {
public:
    using StandInClass::StandInClass;
    engine::java::Value GetStatic(std::string_view field) override {
        Note(BridgeCall::Kind::Field, Name(), field);
        return StandInClass::GetStatic(field);
    }
};

}  // namespace platform::android::detail
