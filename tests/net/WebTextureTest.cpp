// Pictures from the web: ImageDecoder on hostile and healthy bytes (the header checked before
// any pixel is decoded, the rows turned bottom-first), and GetTexture's outcomes through a
// backend the test answers by hand, each failure one log line.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/ImageDecoder.h"
#include "engine/net/WebRequest.h"

// A private PNG and JPEG writer for the test's own pictures.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb/stb_image_write.h"

namespace {

using engine::ImageDecoder;
using engine::WebRequest;
using TextureResult = WebRequest::Result;

void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// A w x h picture, top half red and bottom half blue, as a PNG (or JPEG) file.
std::string EncodedPicture(int w, int h, bool jpeg = false) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            const bool top = y < h / 2;  // the file's first rows are the picture's top
            p[0] = top ? 255 : 0;
            p[2] = top ? 0 : 255;
        }
    }
    std::string file;
    if (jpeg) {
        stbi_write_jpg_to_func(Append, &file, w, h, 3, rgb.data(), 95);
    } else {
        stbi_write_png_to_func(Append, &file, w, h, 3, rgb.data(), w * 3);
    }
    return file;
}

// The PNG with the width and height in its header replaced (the pixels are not touched, and
// the decoder does not check the header's checksum).
std::string ClaimingSize(std::string png, std::uint32_t w, std::uint32_t h) {
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>((w >> (24 - 8 * i)) & 0xff);
        png[20 + i] = static_cast<char>((h >> (24 - 8 * i)) & 0xff);
    }
    return png;
}

// The JPEG with the code counts of its first Huffman table (the 16 bytes after the DHT
// marker, its length and the table's id) set to `count` each.
std::string WithHuffmanCounts(std::string jpeg, char count) {
    const std::size_t dht = jpeg.find("\xff\xc4");
    if (dht == std::string::npos || dht + 21 > jpeg.size()) return {};
    for (std::size_t i = 0; i < 16; ++i) jpeg[dht + 5 + i] = count;
    return jpeg;
}

// The PNG with a data chunk claiming `length` bytes (of which it has four) after its first.
std::string WithDataChunkClaiming(std::string png, std::uint32_t length) {
    const std::size_t idat = png.find("IDAT");
    if (idat == std::string::npos || idat < 4) return {};
    const std::size_t next = idat + 8 +
                             ((std::uint32_t{static_cast<unsigned char>(png[idat - 4])} << 24) |
                              (std::uint32_t{static_cast<unsigned char>(png[idat - 3])} << 16) |
                              (std::uint32_t{static_cast<unsigned char>(png[idat - 2])} << 8) |
                              static_cast<unsigned char>(png[idat - 1]));
    std::string chunk = {static_cast<char>(length >> 24), static_cast<char>(length >> 16),
                         static_cast<char>(length >> 8), static_cast<char>(length)};
    chunk += "IDAT\x78\x9c\x63\xf8";
    png.insert(next, chunk);
    return png;
}

// The same file cut six bytes into that chunk: its length and half its type are left.
std::string CutInsideClaimingChunk(const std::string& png, std::uint32_t length) {
    const std::string claimed = WithDataChunkClaiming(png, length);
    const std::size_t second = claimed.find("IDAT", png.find("IDAT") + 4);
    return second == std::string::npos ? std::string() : claimed.substr(0, second + 2);
}

// The PNG with an empty image data chunk (IDAT) before its first one.
std::string WithEmptyDataChunkFirst(std::string png) {
    const std::size_t idat = png.find("IDAT");
    if (idat == std::string::npos || idat < 4) return {};
    png.insert(idat - 4, std::string("\0\0\0\0IDAT\0\0\0\0", 12));
    return png;
}

std::vector<std::uint8_t> TextureBytes(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(ImageDecoder, PngAndJpegComeOutRgbaWithTheBottomRowFirst) {
    for (const bool jpeg : {false, true}) {
        SCOPED_TRACE(jpeg ? "jpeg" : "png");
        std::string error;
        const auto data =
            ImageDecoder::Decode(TextureBytes(EncodedPicture(16, 8, jpeg)), 64, error);
        ASSERT_NE(data, nullptr) << error;
        EXPECT_TRUE(data->IsValid());
        EXPECT_EQ(data->width, 16);
        EXPECT_EQ(data->height, 8);
        const engine::Color bottom = data->GetPixel(3, 0), top = data->GetPixel(3, 7);
        EXPECT_GT(bottom.b, 0.9f);
        EXPECT_LT(bottom.r, 0.1f);
        EXPECT_GT(top.r, 0.9f);
        EXPECT_LT(top.b, 0.1f);
        EXPECT_FLOAT_EQ(top.a, 1.0f);
    }
}

// An empty data chunk carries nothing: the picture is the same without it (the decoder
// would otherwise copy zero bytes to a null pointer).
TEST(ImageDecoder, AnEmptyDataChunkIsThePictureWithoutIt) {
    const std::string png = EncodedPicture(8, 8);
    const std::string padded = WithEmptyDataChunkFirst(png);
    ASSERT_EQ(padded.size(), png.size() + 12);
    std::string error;
    const auto plain = ImageDecoder::Decode(TextureBytes(png), 64, error);
    const auto decoded = ImageDecoder::Decode(TextureBytes(padded), 64, error);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(decoded, nullptr) << error;
    EXPECT_EQ(decoded->pixels, plain->pixels);
}

TEST(ImageDecoder, RefusesWhatIsNoUsablePicture) {
    const std::string png = EncodedPicture(32, 32);
    struct Case {
        const char* what;
        std::string bytes;
        int maxSide;
        const char* error;
    };
    const Case cases[] = {
        {"no bytes", "", 64, "not an image"},
        {"an error page", "<html><body>Not Found</body></html>", 64, "not an image"},
        {"a GIF, which is not taken", "GIF89a\x01\x00\x01\x00\x00\x00\x00;", 64, "not an image"},
        {"the header alone", png.substr(0, 40), 64, "broken image"},
        {"the pixels cut short", png.substr(0, png.size() / 2), 64, "broken image"},
        // The decoder would make room for the 1.5 GB the chunk claims before finding them
        // missing.
        {"a data chunk claiming 1.5 GB", WithDataChunkClaiming(png, 0x60000000u), 64,
         "broken image (a PNG chunk runs past the end of the file)"},
        // The same, from a file cut inside that chunk's header: the decoder reads the missing
        // bytes as zeros.
        {"a file cut after a chunk's length of 2 GB", CutInsideClaimingChunk(png, 0x7f490000u), 64,
         "broken image (a PNG chunk runs past the end of the file)"},
        {"wider than asked", png, 31, "image 32x32 is larger than 31x31"},
        // A small file claiming a huge picture is refused from its header, before any decoding
        // could ask for the 64 GB its pixels would take.
        {"a header claiming 131072 x 131072", ClaimingSize(png, 131072, 131072), 4096,
         "image 131072x131072 is larger than 4096x4096"},
        {"a header claiming 5000 x 10", ClaimingSize(png, 5000, 10), 1 << 20,
         "is larger than 4096x4096"},
        {"a header claiming 0 x 0", ClaimingSize(png, 0, 0), 64, "broken image"},
        // 16 x 32 codes do not fit a table of 256: the decoder would write past it.
        {"a JPEG Huffman table with 512 codes", WithHuffmanCounts(EncodedPicture(16, 8, true), 32),
         64, "broken image (a JPEG Huffman table with more than 256 codes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(ImageDecoder::Decode(TextureBytes(c.bytes), c.maxSide, error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// Hostile files the icon fuzzer found (each input's first byte is the largest side it asked
// for), on which the decoder did what C leaves undefined (the debug build stops on each): two
// JPEGs whose coded data stops at a marker inside a code, after which the bit reader counted
// its bits below zero and refilled with a shift past 31 bits; a JPEG whose DC differences keep
// one sign until the running value overflows; two JPEGs whose scans name Huffman tables no
// table segment defined, read from memory the decoder never set; a PNG cut inside the checksum of
// an empty data chunk, whose nothing was copied to a null pointer. Each is a broken file, refused
// in plain words.
TEST(ImageDecoder, HostileFilesTheFuzzerFoundAreRefusedSafely) {
    const struct {
        const char* file;
        const char* error;
    } cases[] = {
        {"jpeg-bit-reader-shift-7c10e0d1.bin", "broken image (unknown marker)"},
        {"jpeg-bit-reader-shift-ca5b53f1.bin", "broken image (unknown marker)"},
        {"jpeg-dc-overflow-24d225b4.bin", "broken image (unknown marker)"},
        {"jpeg-undefined-huffman-table-6afffb90.bin", "broken image (expected marker)"},
        {"jpeg-undefined-huffman-table-0dc3280d.bin", "broken image (bad huffman code)"},
        {"png-empty-data-chunk-cut-checksum-bc8688d3.bin",
         "broken image (its data cannot be read)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(std::string(BALLHOP_SOURCE_DIR) + "/tests/fuzz/IconDecodeFuzz/" + c.file,
                         std::ios::binary);
        const std::vector<std::uint8_t> input{std::istreambuf_iterator<char>(in), {}};
        ASSERT_GT(input.size(), 40u);
        std::string error;
        EXPECT_EQ(ImageDecoder::Decode(std::span(input).subspan(1), 64, error), nullptr);
        EXPECT_EQ(error, c.error);
    }
}

// Keeps every job, so the test answers each one itself.
class HandBackend final : public engine::WebBackend {
public:
    void Start(std::shared_ptr<WebRequest::Job> job) override { jobs.push_back(std::move(job)); }
    std::vector<std::shared_ptr<WebRequest::Job>> jobs;
};

class WebTexture : public ::testing::Test {
protected:
    void SetUp() override {
        backend = std::make_shared<HandBackend>();
        WebRequest::SetBackend(backend);
        WebRequest::Pump();
        old = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    void TearDown() override {
        WebRequest::SetBackend(nullptr);
        WebRequest::Pump();
        engine::Log::SetSink(old);
    }
    std::shared_ptr<HandBackend> backend;
    std::vector<std::string> lines;
    engine::Log::Sink old;
};

TEST_F(WebTexture, ABodyBecomesATextureOrOneLoggedFailure) {
    const std::string png = EncodedPicture(20, 10);
    struct Case {
        const char* what;
        long status;
        std::string body;
        TextureResult result;
        const char* error;  // "" for success
        std::size_t maxBytes = 1 << 20;
    };
    const Case cases[] = {
        {"a picture", 200, png, TextureResult::Success, ""},
        {"a picture with status 203", 203, png, TextureResult::Success, ""},
        {"text", 200, "plain words", TextureResult::DataProcessingError, "not an image"},
        {"a broken picture", 200, png.substr(0, 60), TextureResult::DataProcessingError,
         "broken image"},
        {"a picture too large", 200, EncodedPicture(300, 2), TextureResult::DataProcessingError,
         "larger than 256x256"},
        {"a picture behind an error status", 404, png, TextureResult::ProtocolError,
         "HTTP status 404"},
        {"beyond the byte limit", 200, png + std::string(2048, 'x'),
         TextureResult::DataProcessingError, "reply larger than 1024 bytes", 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        backend->jobs.clear();
        WebRequest::Options options;
        options.maxBytes = c.maxBytes;
        options.maxImageSide = 256;
        auto request = WebRequest::GetTexture("http://icons.example/a.png", options);
        ASSERT_EQ(backend->jobs.size(), 1u);
        backend->jobs[0]->Respond(c.status, c.body);
        EXPECT_FALSE(request->isDone());  // outcomes show at the next pump
        WebRequest::Pump();
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->result(), c.result);
        if (c.result == TextureResult::Success) {
            ASSERT_NE(request->texture(), nullptr);
            ASSERT_NE(request->texture()->data, nullptr);
            EXPECT_EQ(request->texture()->data->width, 20);
            EXPECT_EQ(request->texture()->data->height, 10);
            EXPECT_EQ(request->texture()->name, "http://icons.example/a.png");
            EXPECT_TRUE(lines.empty());
        } else {
            EXPECT_EQ(request->texture(), nullptr);
            EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(c.error), std::string::npos) << lines[0];
        }
    }
}

TEST_F(WebTexture, BytesAreTheBodyAsItCameAndACallerMayLogFailuresItself) {
    const std::string body("\x00\xff\x7f\x80zero\x00end", 11);
    auto request = WebRequest::Get("https://data.example/blob");
    backend->jobs.at(0)->Respond(200, body);
    WebRequest::Pump();
    ASSERT_EQ(request->result(), TextureResult::Success);
    const auto bytes = request->bytes();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), body);
    EXPECT_EQ(bytes[1], 0xff);

    WebRequest::Options quiet;
    quiet.logFailure = false;
    auto refused = WebRequest::GetTexture("file:///etc/passwd", quiet);
    auto missing = WebRequest::GetTexture("http://data.example/none.png", quiet);
    backend->jobs.at(1)->Respond(404, "");
    WebRequest::Pump();
    EXPECT_EQ(refused->result(), TextureResult::ConnectionError);
    EXPECT_EQ(missing->result(), TextureResult::ProtocolError);
    EXPECT_EQ(backend->jobs.size(), 2u);  // the refused address never reached the backend
    EXPECT_TRUE(lines.empty());
}

}  // namespace
