// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/png_encoder.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <mutex>
#include <system_error>
#include <vector>

#include <QColorSpace>
#include <zlib.h>

namespace carovana {

namespace {

constexpr int kBytesPerPixel = 3;
constexpr std::size_t kChunkBytes = 8192;
// Image data up to this size, filter bytes included, is compressed with a narrower window.
constexpr std::size_t kSmallData = 16384;
// A row's filter sum, at most 128 a byte, stays within 32 bits up to this width.
constexpr int kWidest = 10'000'000;
enum Filter : unsigned char { kNone, kSub, kUp, kAverage, kPaeth, kFilters };

void PutU32(QByteArray& out, std::uint32_t v) {
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(bytes, 4);
}

void PutChunk(QByteArray& out, const char* type, const unsigned char* data, std::size_t size) {
    PutU32(out, static_cast<std::uint32_t>(size));
    out.append(type, 4);
    out.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

std::array<unsigned char, 4> U32Bytes(std::uint32_t v) {
    return {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8),
            static_cast<unsigned char>(v)};
}

// A filtered byte's cost: its distance from 0 taken as a signed byte.
inline std::uint32_t Cost(unsigned char v) { return v < 128 ? v : 256u - v; }

inline int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    const int bc = pb <= pc ? b : c;
    return pa <= pb && pa <= pc ? a : bc;
}

// The row's bytes filtered into out, the sum of their costs returned.
template <typename Filter>
std::uint32_t Filtered(unsigned char* out, std::size_t n, Filter filter) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = filter(i);
        sum += Cost(out[i]);
    }
    return sum;
}

// Each row filtered every way, its bytes' costs summed; the least wins, the earlier filter on a tie.
class RowFilter {
public:
    // A single row has no row above to tell from, a single column no pixel to its left: the
    // filters that would only repeat another's are not tried.
    RowFilter(std::size_t rowBytes, std::uint32_t width, std::uint32_t height) : prev_(rowBytes + kBytesPerPixel, 0) {
        if (height == 1) triedFilters_[kUp] = triedFilters_[kAverage] = triedFilters_[kPaeth] = false;
        if (width == 1) triedFilters_[kSub] = triedFilters_[kAverage] = triedFilters_[kPaeth] = false;
        for (std::vector<unsigned char>& row : tried_) row.resize(rowBytes + 1);
    }

    // The row's bytes after kBytesPerPixel zeros (the pixel left of the first).
    const std::vector<unsigned char>& filter(const std::vector<unsigned char>& row) {
        const std::size_t n = row.size() - kBytesPerPixel;
        const unsigned char* x = row.data() + kBytesPerPixel;
        const unsigned char* b = prev_.data() + kBytesPerPixel;
        const unsigned char* left = row.data();          // left[i] is x[i]'s neighbour on the left
        const unsigned char* upperLeft = prev_.data();
        std::array<std::uint32_t, kFilters> sums{};
        for (int f = 0; f < kFilters; ++f) tried_[f][0] = static_cast<unsigned char>(f);
        // One plain loop a filter over rows that start with a pixel of zeros, so that the compiler
        // makes each a few vector instructions a pixel.
        sums[kNone] = Filtered(tried_[kNone].data() + 1, n, [&](std::size_t i) { return x[i]; });
        sums[kSub] = Filtered(tried_[kSub].data() + 1, n, [&](std::size_t i) {
            return static_cast<unsigned char>(x[i] - left[i]);
        });
        sums[kUp] = Filtered(tried_[kUp].data() + 1, n, [&](std::size_t i) { return static_cast<unsigned char>(x[i] - b[i]); });
        sums[kAverage] = Filtered(tried_[kAverage].data() + 1, n, [&](std::size_t i) {
            const int a = left[i];
            return static_cast<unsigned char>(x[i] - ((a + b[i]) >> 1));
        });
        sums[kPaeth] = Filtered(tried_[kPaeth].data() + 1, n, [&](std::size_t i) {
            const int a = left[i];
            const int c = upperLeft[i];
            return static_cast<unsigned char>(x[i] - Paeth(a, b[i], c));
        });
        int best = kNone;
        for (int f = kSub; f < kFilters; ++f)
            if (triedFilters_[f] && sums[f] < sums[best]) best = f;
        prev_ = row;
        return tried_[best];
    }

private:
    std::vector<unsigned char> prev_;
    std::array<std::vector<unsigned char>, kFilters> tried_;
    std::array<bool, kFilters> triedFilters_{true, true, true, true, true};
};

// The zlib header of a small image's stream names the smallest window that holds the data, down
// to 256 bytes, which zlib itself does not write; its check bits follow.
void NarrowWindow(unsigned char* header, std::size_t dataBytes) {
    unsigned cmf = header[0];
    if (dataBytes > kSmallData || (cmf & 0x0f) != 8 || (cmf & 0xf0) > 0x70) return;
    unsigned info = cmf >> 4;
    std::size_t half = std::size_t{1} << (info + 7);
    if (dataBytes > half) return;
    do {
        half >>= 1;
        --info;
    } while (info > 0 && dataBytes <= half);
    cmf = (cmf & 0x0f) | (info << 4);
    header[0] = static_cast<unsigned char>(cmf);
    unsigned flags = header[1] & 0xe0;
    flags += 0x1f - ((cmf << 8) + flags) % 0x1f;
    header[1] = static_cast<unsigned char>(flags);
}

// The image's data as one zlib stream, cut into IDAT chunks as it comes out.
class IdatWriter {
public:
    // A small image's stream gets a window no larger than it needs, and its header says so.
    IdatWriter(QByteArray& out, std::size_t dataBytes) : out_(out), dataBytes_(dataBytes) {
        int windowBits = 15;
        if (dataBytes <= kSmallData) {
            for (std::size_t half = std::size_t{1} << (windowBits - 1); dataBytes + 262 <= half; half >>= 1) --windowBits;
        }
        deflateInit2(&stream_, 6, Z_DEFLATED, windowBits, 8, Z_FILTERED);
        stream_.next_out = buffer_.data();
        stream_.avail_out = kChunkBytes;
    }
    ~IdatWriter() { deflateEnd(&stream_); }
    IdatWriter(const IdatWriter&) = delete;
    IdatWriter& operator=(const IdatWriter&) = delete;

    bool add(const unsigned char* data, std::size_t size) { return run(data, size, Z_NO_FLUSH); }

    bool finish() {
        if (!run(nullptr, 0, Z_FINISH)) return false;
        const std::size_t left = kChunkBytes - stream_.avail_out;
        if (left > 0) putChunk(left);
        return true;
    }

private:
    bool run(const unsigned char* data, std::size_t size, int flush) {
        stream_.next_in = const_cast<Bytef*>(data);
        stream_.avail_in = static_cast<uInt>(size);
        for (;;) {
            const int result = deflate(&stream_, flush);
            if (result == Z_STREAM_ERROR) return false;
            if (stream_.avail_out == 0) {
                putChunk(kChunkBytes);
                stream_.next_out = buffer_.data();
                stream_.avail_out = kChunkBytes;
                continue;
            }
            if (flush == Z_FINISH ? result == Z_STREAM_END : stream_.avail_in == 0) return true;
        }
    }

    void putChunk(std::size_t size) {
        if (first_ && size >= 2) NarrowWindow(buffer_.data(), dataBytes_);
        first_ = false;
        PutChunk(out_, "IDAT", buffer_.data(), size);
    }

    QByteArray& out_;
    std::size_t dataBytes_;
    bool first_ = true;
    z_stream stream_{};
    std::array<unsigned char, kChunkBytes> buffer_{};
};

// The filtered rows, one after the other, and how many of them are there so far.
class FilteredRows {
public:
    explicit FilteredRows(std::size_t bytes) : bytes_(bytes) {}

    void put(std::uint32_t row, const std::vector<unsigned char>& line) {
        std::copy(line.begin(), line.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(row * line.size()));
        if ((row + 1) % kRowsAtOnce != 0 && (row + 1) * line.size() != bytes_.size()) return;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            ready_ = row + 1;
        }
        more_.notify_one();
    }

    std::size_t waitBeyond(std::size_t rows) {
        std::unique_lock<std::mutex> lock(mutex_);
        more_.wait(lock, [&] { return ready_ > rows; });
        return ready_;
    }

    // Rows below the count waitBeyond gave are not written again.
    const unsigned char* at(std::size_t offset) const { return bytes_.data() + offset; }

private:
    static constexpr std::uint32_t kRowsAtOnce = 16;
    std::vector<unsigned char> bytes_;
    std::mutex mutex_;
    std::condition_variable more_;
    std::size_t ready_ = 0;
};

}  // namespace

std::optional<QByteArray> RgbPngBytes(const QImage& image) {
    if (image.format() != QImage::Format_RGB32 || image.isNull() || image.width() > kWidest || !image.textKeys().isEmpty() ||
        image.colorSpace().isValid() || image.dotsPerMeterX() <= 0 || image.dotsPerMeterY() <= 0)
        return std::nullopt;
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    QByteArray out("\x89PNG\r\n\x1a\n", 8);

    std::array<unsigned char, 13> header{};
    const auto w = U32Bytes(width), h = U32Bytes(height);
    std::copy(w.begin(), w.end(), header.begin());
    std::copy(h.begin(), h.end(), header.begin() + 4);
    header[8] = 8;  // bits a sample
    header[9] = 2;  // RGB
    PutChunk(out, "IHDR", header.data(), header.size());

    std::array<unsigned char, 9> physical{};
    const auto x = U32Bytes(static_cast<std::uint32_t>(image.dotsPerMeterX()));
    const auto y = U32Bytes(static_cast<std::uint32_t>(image.dotsPerMeterY()));
    std::copy(x.begin(), x.end(), physical.begin());
    std::copy(y.begin(), y.end(), physical.begin() + 4);
    physical[8] = 1;  // per metre
    PutChunk(out, "pHYs", physical.data(), physical.size());

    const std::size_t rowBytes = std::size_t{width} * kBytesPerPixel;
    const std::size_t lineBytes = rowBytes + 1;
    FilteredRows rows(lineBytes * height);
    IdatWriter idat(out, lineBytes * height);
    RowFilter filter(rowBytes, width, height);
    std::vector<unsigned char> row(rowBytes + kBytesPerPixel, 0);
    // The rows are compressed on a thread of their own as they are filtered, some rows behind.
    auto compress = [&] {
        for (std::size_t done = 0; done < height;) {
            const std::size_t ready = rows.waitBeyond(done);
            if (!idat.add(rows.at(done * lineBytes), (ready - done) * lineBytes)) return false;
            done = ready;
        }
        return idat.finish();
    };
    std::future<bool> compressed;
    try {
        compressed = std::async(std::launch::async, compress);
    } catch (const std::system_error&) {
    }
    for (std::uint32_t r = 0; r < height; ++r) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(r)));
        for (std::uint32_t i = 0; i < width; ++i) {
            unsigned char* rgb = row.data() + kBytesPerPixel * (i + 1);
            rgb[0] = static_cast<unsigned char>(qRed(pixels[i]));
            rgb[1] = static_cast<unsigned char>(qGreen(pixels[i]));
            rgb[2] = static_cast<unsigned char>(qBlue(pixels[i]));
        }
        rows.put(r, filter.filter(row));
    }
    if (!(compressed.valid() ? compressed.get() : compress())) return std::nullopt;
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace carovana
