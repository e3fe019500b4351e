// The localStorage key-value store (see the header for the stored format). The JavaScript side
// is a handful of EM_JS functions; every one catches exceptions (a missing or disabled
// localStorage throws on access) and reports failure through its return value. Text crosses
// as UTF-8 with an explicit length; reading is two calls (length, then copy into our buffer),
// so JavaScript never allocates on the wasm heap.
#ifdef __EMSCRIPTEN__

#include "backends/web/WebStorage.h"

#include <emscripten/emscripten.h>

#include <charconv>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

// The JavaScript functions have C linkage (EM_JS declares them extern "C"), so they live at
// file scope with a prefix of their own. The formatter would split JavaScript's "===".
// clang-format off

// 1 when localStorage exists and a test write succeeds.
EM_JS(int, ballhop_ls_available, (), {
    try {
        if (typeof localStorage === 'undefined' || localStorage === null) return 0;
        var probe = 'ballhop.__probe__';
        localStorage.setItem(probe, '1');
        localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});

// UTF-8 length of the stored text, or -1 when the key is absent (or storage fails).
EM_JS(int, ballhop_ls_length, (const char* key, int keyLength), {
    try {
        var value = localStorage.getItem('ballhop.' + UTF8ToString(key, keyLength));
        if (value === null) return -1;
        return lengthBytesUTF8(value);
    } catch (e) {
        return -1;
    }
});

// Copies the stored text into out (at most capacity bytes, no terminator needed) and returns
// its full UTF-8 length, or -1 when absent. A caller whose buffer was too small (the value
// changed between the two calls) asks again.
EM_JS(int, ballhop_ls_copy, (const char* key, int keyLength, char* out, int capacity), {
    try {
        var value = localStorage.getItem('ballhop.' + UTF8ToString(key, keyLength));
        if (value === null) return -1;
        var length = lengthBytesUTF8(value);
        if (length <= capacity) {
            // stringToUTF8 writes a terminator too: give it one byte more than the text.
            stringToUTF8(value, out, length + 1);
        }
        return length;
    } catch (e) {
        return -1;
    }
});

// 1 on success, 0 when the write was refused (quota, private mode).
EM_JS(int, ballhop_ls_set, (const char* key, int keyLength, const char* value, int valueLength), {
    try {
        localStorage.setItem('ballhop.' + UTF8ToString(key, keyLength),
                             UTF8ToString(value, valueLength));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, ballhop_ls_remove, (const char* key, int keyLength), {
    try {
        localStorage.removeItem('ballhop.' + UTF8ToString(key, keyLength));
        return 1;
    } catch (e) {
        return 0;
    }
});

// Removes every "ballhop." key and nothing else.
EM_JS(int, ballhop_ls_remove_all, (), {
    try {
        var ours = [];
        for (var i = 0; i < localStorage.length; i++) {
            var name = localStorage.key(i);
            if (name !== null && name.indexOf('ballhop.') === 0) ours.push(name);
        }
        for (var j = 0; j < ours.length; j++) localStorage.removeItem(ours[j]);
        return 1;
    } catch (e) {
        return 0;
    }
});

// clang-format on

namespace {

const char* Data(std::string_view text) {
    return text.data() != nullptr ? text.data() : "";
}

int Size(std::string_view text) {
    return static_cast<int>(text.size());
}

}  // namespace

namespace engine {

bool WebStorage::Available() {
    return ballhop_ls_available() == 1;
}

std::optional<std::string> WebStorage::Raw(std::string_view key) {
    std::string buffer;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int length = ballhop_ls_length(Data(key), Size(key));
        if (length < 0) return std::nullopt;
        buffer.resize(static_cast<size_t>(length));
        const int copied = ballhop_ls_copy(Data(key), Size(key), buffer.data(), length);
        if (copied < 0) return std::nullopt;
        if (copied <= length) {
            buffer.resize(static_cast<size_t>(copied));
            return buffer;
        }
    }
    Log::Warning("localStorage: value of \"" + std::string(key) + "\" kept changing while read");
    return std::nullopt;
}

std::optional<int> WebStorage::GetInt(std::string_view key) {
    std::optional<std::string> raw = Raw(key);
    if (!raw) return std::nullopt;
    if (raw->rfind("s:", 0) == 0) return std::nullopt;
    if (raw->rfind("i:", 0) == 0) {
        int value = 0;
        const char* first = raw->data() + 2;
        const char* last = raw->data() + raw->size();
        auto [end, ec] = std::from_chars(first, last, value);
        if (ec == std::errc() && end == last && first != last) return value;
    }
    Log::Warning("localStorage: stored value of \"" + std::string(key) +
                 "\" is damaged, using the default");
    return std::nullopt;
}

std::optional<std::string> WebStorage::GetString(std::string_view key) {
    std::optional<std::string> raw = Raw(key);
    if (!raw) return std::nullopt;
    if (raw->rfind("s:", 0) == 0) return raw->substr(2);
    if (raw->rfind("i:", 0) == 0) return std::nullopt;
    Log::Warning("localStorage: stored value of \"" + std::string(key) +
                 "\" is damaged, using the default");
    return std::nullopt;
}

void WebStorage::Put(std::string_view key, const std::string& raw) {
    if (ballhop_ls_set(Data(key), Size(key), raw.data(), Size(raw)) != 1) {
        Log::Error("localStorage: saving \"" + std::string(key) + "\" was refused");
    }
}

void WebStorage::SetInt(std::string_view key, int value) {
    Put(key, "i:" + std::to_string(value));
}

void WebStorage::SetString(std::string_view key, std::string_view value) {
    std::string raw = "s:";
    raw += value;
    Put(key, raw);
}

bool WebStorage::HasKey(std::string_view key) {
    return ballhop_ls_length(Data(key), Size(key)) >= 0;
}

void WebStorage::DeleteKey(std::string_view key) {
    if (ballhop_ls_remove(Data(key), Size(key)) != 1) {
        Log::Error("localStorage: deleting \"" + std::string(key) + "\" failed");
    }
}

void WebStorage::DeleteAll() {
    if (ballhop_ls_remove_all() != 1) Log::Error("localStorage: deleting all keys failed");
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
