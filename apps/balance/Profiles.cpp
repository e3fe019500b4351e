/*
 * Supplies the bot players a balancing study runs, from a built-in table and from JSON text, and
 * turns each into bot settings for a given run. ParseProfiles leans on the table twice, for
 * default values and for names already taken. PickProfiles then searches the table and the parsed
 * extras for the names asked for. Both report failure by filling `error` and returning nothing,
 * with no partial list.
 */
#include "apps/balance/Profiles.h"

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace balance {

namespace {

// A fixed mix of two words (one step of splitmix32-like hashing), so that neighbouring run
// seeds give unrelated bot draws.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b) {
    // The products wrap modulo 2^32. The constant added to b keeps Mix(0, 0) from being 0, which
    // the steps below would leave at 0. With one argument held fixed, different values of the
    // other give different results, since the multipliers are odd and each xor-shift can be
    // undone.
    std::uint32_t x = a * 0x9E3779B9u ^ (b + 0x7F4A7C15u);
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    return x;
}

}  // namespace

// Only the seed depends on the run; two profiles with different seeds therefore get different bot
// seeds for the same game seed.
AutoplayBot::Skill Profile::SkillFor(std::uint32_t runSeed) const {
    return {.reactionFrames = reactionFrames,
            .noise = noise,
            .wrongMove = wrongMove,
            .seed = Mix(seed, runSeed)};
}

// The table is built on the first call and lives until the program ends, so references and
// pointers into it stay valid. Its order matters: ParseProfiles takes its defaults by position.
const std::vector<Profile>& BuiltInProfiles() {
    // The noise and the wrong moves are per landing at one step a second and grow with the
    // speed (1.1 steps a second at the start of an endless run, 2.8 at its last stage): the
    // novice reacts a fifth of a second late, aims badly and slips about every 35 landings at
    // the start; the expert reacts within 3 frames, aims within a few hundredths and slips
    // about once in 330 landings at the start. Those who watch the videos are revived twice a
    // run, so their runs end at the third fall.
    static const std::vector<Profile> profiles = {
        {.name = "novice",
         .reactionFrames = 12,
         .noise = 0.3f,
         .wrongMove = 0.025f,
         .watchVideos = false,
         .seed = 101},
        {.name = "casual",
         .reactionFrames = 8,
         .noise = 0.2f,
         .wrongMove = 0.01f,
         .watchVideos = true,
         .seed = 202},
        {.name = "skilled",
         .reactionFrames = 5,
         .noise = 0.12f,
         .wrongMove = 0.0055f,
         .watchVideos = true,
         .seed = 303},
        {.name = "expert",
         .reactionFrames = 3,
         .noise = 0.05f,
         .wrongMove = 0.0028f,
         .watchVideos = true,
         .seed = 404},
    };
    return profiles;
}

// Stops at the first fault, so `error` names one problem even when the document holds several.
std::optional<std::vector<Profile>> ParseProfiles(const std::string& text, std::string& error) {
    // The false turns exceptions off: bad text comes back as a discarded value, tested next.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "the profile document is not JSON";
        return std::nullopt;
    }
    // The order of the tests matters: operator[] on a const object needs the key to exist, so
    // contains comes first.
    if (!doc.is_object() || !doc.contains("profiles") || !doc["profiles"].is_array()) {
        error = "the profile document needs {\"profiles\": [...]}";
        return std::nullopt;
    }
    // Position 1 is casual. An entry that gives no seed also takes casual's 202, and so its bot
    // seeds.
    const Profile base = BuiltInProfiles()[1];
    std::vector<Profile> out;
    std::set<std::string> names;
    // Starting with the built-in names stops a document from redefining one of them.
    for (const auto& b : BuiltInProfiles()) names.insert(b.name);
    int index = 0;
    for (const auto& entry : doc["profiles"]) {
        // Entries are counted from 0 in messages, so the second one is "profile 1".
        std::ostringstream where;
        where << "profile " << index++ << ": ";
        if (!entry.is_object()) {
            error = where.str() + "not an object";
            return std::nullopt;
        }
        Profile p = base;
        // Without this, an entry with no name would pass as "casual" instead of reaching the
        // missing-name error.
        p.name.clear();
        for (const auto& [key, value] : entry.items()) {
            // Returns nullopt itself, so `return fail(...)` both sets the message and ends the
            // whole parse.
            auto fail = [&](const std::string& why) {
                error = where.str() + "\"" + key + "\" " + why;
                return std::nullopt;
            };
            if (key == "name") {
                if (!value.is_string() || value.get<std::string>().empty())
                    return fail("must be a name");
                p.name = value.get<std::string>();
                // PickProfiles splits its list at commas, so a name holding one could not be
                // picked.
                if (p.name.find_first_of(",\"\\ \t\n") != std::string::npos)
                    return fail("may not hold commas, quotes or spaces");
            } else if (key == "reactionFrames") {
                // The type is tested before get, and the range is tested as long long before
                // narrowing to int, so a huge number is refused and not wrapped. 9.0 is refused
                // too, as it parses as a float.
                if (!value.is_number_integer() || value.get<long long>() < 0 ||
                    value.get<long long>() > AutoplayBot::kMaxReaction)
                    return fail("must be a whole number from 0 to 60");
                p.reactionFrames = value.get<int>();
            } else if (key == "noise") {
                // The form !(x >= 0) is true for NaN as well, which x < 0 would let through.
                if (!value.is_number() || !(value.get<double>() >= 0) || value.get<double>() > 100)
                    return fail("must be a number from 0 to 100");
                p.noise = value.get<float>();
            } else if (key == "wrongMove") {
                if (!value.is_number() || !(value.get<double>() >= 0) || value.get<double>() > 1)
                    return fail("must be a chance from 0 to 1");
                p.wrongMove = value.get<float>();
            } else if (key == "watchVideos") {
                if (!value.is_boolean()) return fail("must be true or false");
                p.watchVideos = value.get<bool>();
            } else if (key == "seed") {
                // A parsed -1 is a signed number and 77.0 a float, so both fail the type test.
                if (!value.is_number_unsigned() || value.get<unsigned long long>() > 0xFFFFFFFFull)
                    return fail("must be a whole number from 0 to 4294967295");
                p.seed = value.get<std::uint32_t>();
            } else {
                return fail(
                    "is not a profile field (name, reactionFrames, noise, wrongMove, "
                    "watchVideos, seed)");
            }
        }
        if (p.name.empty()) {
            error = where.str() + "has no \"name\"";
            return std::nullopt;
        }
        // The insert fails for a built-in name as well as for one used by an earlier entry.
        if (!names.insert(p.name).second) {
            error = where.str() + "the name '" + p.name + "' is taken";
            return std::nullopt;
        }
        out.push_back(p);
    }
    return out;
}

// Keeps the order of the list, skips empty parts and takes a repeated name once:
// "expert,,novice,expert" gives expert, then novice.
std::optional<std::vector<Profile>> PickProfiles(const std::string& names,
                                                 const std::vector<Profile>& extra,
                                                 std::string& error) {
    std::vector<Profile> out;
    std::set<std::string> seen;
    std::stringstream list(names);
    std::string name;
    while (std::getline(list, name, ',')) {
        if (name.empty()) continue;
        // Both loops run to their end, so the last match wins and an extra profile takes
        // precedence over a built-in one of the same name.
        const Profile* found = nullptr;
        for (const auto& p : BuiltInProfiles())
            if (p.name == name) found = &p;
        for (const auto& p : extra)
            if (p.name == name) found = &p;
        if (!found) {
            std::string known;
            for (const auto& p : BuiltInProfiles()) known += (known.empty() ? "" : ", ") + p.name;
            for (const auto& p : extra) known += ", " + p.name;
            error = "unknown profile '" + name + "' (known: " + known + ")";
            return std::nullopt;
        }
        if (seen.insert(name).second) out.push_back(*found);
    }
    // Reached when the list is empty or holds nothing but commas.
    if (out.empty()) {
        error = "--profiles names no profile";
        return std::nullopt;
    }
    return out;
}

}  // namespace balance
