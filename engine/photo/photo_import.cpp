#include "engine/photo/photo_import.h"

#include "engine/core/format.h"
#include "engine/core/log.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include <jpeglib.h>
#include <libexif/exif-data.h>
#include <png.h>

namespace wb {

namespace {

// Decoded pixels, three bytes each (red, green, blue), row after row.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  const std::uint8_t* at(int x, int y) const { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }
};

bool too_large(std::uint64_t width, std::uint64_t height, std::uint64_t max_pixels) {
  return width > PhotoImport::k_max_side || height > PhotoImport::k_max_side || width * height > max_pixels;
}

// What the JPEG decoder may take for itself, and how many scans of a progressive JPEG it reads:
// a small file can ask for thousands of scans, each a pass over the whole picture.
constexpr long k_jpeg_memory = 256L * 1024 * 1024;
constexpr int k_jpeg_max_scans = 200;

Error refused(const char* message, std::string_view why) {
  log_warning("photo refused: {}", why);
  return failure(message);
}

bool is_png(std::span<const std::uint8_t> bytes) { return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0; }

bool is_jpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

Result<Pixels> decode_png(std::span<const std::uint8_t> bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return refused(PhotoImport::k_damaged, image.message);
  if (too_large(image.width, image.height, PhotoImport::k_max_png_pixels)) {
    png_image_free(&image);
    return refused(PhotoImport::k_too_large, format("PNG of {} x {} pixels", image.width, image.height));
  }
  image.format = PNG_FORMAT_RGB;
  Pixels pixels;
  pixels.width = static_cast<int>(image.width);
  pixels.height = static_cast<int>(image.height);
  pixels.rgb.resize(PNG_IMAGE_SIZE(image));
  // A transparent part is shown on white, as on the card's face.
  png_color white{255, 255, 255};
  if (!png_image_finish_read(&image, &white, pixels.rgb.data(), 0, nullptr))
    return refused(PhotoImport::k_damaged, image.message);
  return pixels;
}

// libjpeg reports a fault by calling error_exit, which must not return: it jumps back to the
// decoder's set-up, which then gives up.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf back;
  char message[JMSG_LENGTH_MAX];
};

void jpeg_fault(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  info->err->format_message(info, errors->message);
  std::longjmp(errors->back, 1);
}

// A warning means damaged data (a file cut short, a broken stream) that libjpeg would paint
// grey and go on with: such a photo is refused instead. Trace messages are dropped.
void jpeg_warning(j_common_ptr info, int level) {
  if (level < 0) jpeg_fault(info);
}

void jpeg_progress(j_common_ptr info) {
  if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > k_jpeg_max_scans) {
    std::snprintf(reinterpret_cast<JpegErrors*>(info->err)->message, JMSG_LENGTH_MAX, "more than %d scans",
                  k_jpeg_max_scans);
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->back, 1);
  }
}

enum class JpegOutcome { Decoded, Damaged, TooLarge };

// Only plain data lives across the jump: the caller owns every C++ object. The JPEG is decoded
// scaled down by a power of two (libjpeg does it as it decodes) as far as the picture stays at
// least side pixels across, so that a large phone photo never takes its full size in memory.
JpegOutcome decode_jpeg_into(std::span<const std::uint8_t> bytes, int side, Pixels* out, JpegErrors* errors,
                             std::uint64_t* stated) {
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&errors->manager);
  errors->manager.error_exit = jpeg_fault;
  errors->manager.emit_message = jpeg_warning;
  errors->message[0] = '\0';
  if (setjmp(errors->back)) {
    jpeg_destroy_decompress(&info);
    return JpegOutcome::Damaged;
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = k_jpeg_memory;
  jpeg_progress_mgr progress;
  progress.progress_monitor = jpeg_progress;
  info.progress = &progress;
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  stated[0] = info.image_width;
  stated[1] = info.image_height;
  if (too_large(info.image_width, info.image_height, PhotoImport::k_max_jpeg_pixels)) {
    jpeg_destroy_decompress(&info);
    return JpegOutcome::TooLarge;
  }
  info.out_color_space = JCS_RGB;
  info.scale_num = 1;
  info.scale_denom = 1;
  const unsigned shorter = std::min(info.image_width, info.image_height);
  for (unsigned denom = 8; denom > 1; denom /= 2) {
    if (shorter / denom >= static_cast<unsigned>(side)) {
      info.scale_denom = denom;
      break;
    }
  }
  jpeg_start_decompress(&info);
  if (info.output_components != 3) longjmp(errors->back, 1);
  out->width = static_cast<int>(info.output_width);
  out->height = static_cast<int>(info.output_height);
  out->rgb.resize(static_cast<size_t>(out->width) * out->height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out->rgb.data() + static_cast<size_t>(info.output_scanline) * out->width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return JpegOutcome::Decoded;
}

Result<Pixels> decode_jpeg(std::span<const std::uint8_t> bytes, int side) {
  Pixels pixels;
  JpegErrors errors;
  std::uint64_t stated[2] = {0, 0};
  switch (decode_jpeg_into(bytes, side, &pixels, &errors, stated)) {
  case JpegOutcome::Decoded: return pixels;
  case JpegOutcome::TooLarge:
    return refused(PhotoImport::k_too_large, format("JPEG of {} x {} pixels", stated[0], stated[1]));
  case JpegOutcome::Damaged: break;
  }
  return refused(PhotoImport::k_damaged, errors.message);
}

// The EXIF orientation, 1 to 8 (1 when the photo carries none or a value out of range).
int exif_orientation(std::span<const std::uint8_t> bytes) {
  ExifData* data = exif_data_new_from_data(bytes.data(), static_cast<unsigned>(bytes.size()));
  if (!data) return 1;
  int orientation = 1;
  if (ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
      entry && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->size >= 2) {
    orientation = exif_get_short(entry->data, exif_data_get_byte_order(data));
  }
  exif_data_unref(data);
  return orientation >= 1 && orientation <= 8 ? orientation : 1;
}

// The source pixel shown at (x, y) of the upright picture, for the eight EXIF orientations.
struct Orientation {
  int code;
  int source_width;
  int source_height;

  bool swaps_sides() const { return code >= 5; }
  std::pair<int, int> source(int x, int y) const {
    const int w = source_width - 1;
    const int h = source_height - 1;
    switch (code) {
    case 2: return {w - x, y};
    case 3: return {w - x, h - y};
    case 4: return {x, h - y};
    case 5: return {y, x};
    case 6: return {y, h - x};
    case 7: return {w - y, h - x};
    case 8: return {w - y, x};
    default: return {x, y};
    }
  }
};

// The middle square of the upright picture, scaled to side x side: each pixel the mean of the
// source pixels under it (at least one), which keeps a scaled-down photo free of jagged edges.
std::vector<std::uint8_t> upright_square(const Pixels& source, Orientation orientation, int side) {
  const int upright_width = orientation.swaps_sides() ? source.height : source.width;
  const int upright_height = orientation.swaps_sides() ? source.width : source.height;
  const int square = std::min(upright_width, upright_height);
  const int left = (upright_width - square) / 2;
  const int top = (upright_height - square) / 2;
  const double step = static_cast<double>(square) / side;
  std::vector<std::uint8_t> out(static_cast<size_t>(side) * side * 3);
  auto span_of = [&](int i, int origin) {
    int from = origin + static_cast<int>(i * step);
    int to = std::max(from + 1, origin + static_cast<int>((i + 1) * step));
    return std::pair{from, std::min(to, origin + square)};
  };
  for (int y = 0; y < side; ++y) {
    auto [y0, y1] = span_of(y, top);
    for (int x = 0; x < side; ++x) {
      auto [x0, x1] = span_of(x, left);
      unsigned sum[3] = {0, 0, 0};
      for (int v = y0; v < y1; ++v) {
        for (int u = x0; u < x1; ++u) {
          auto [sx, sy] = orientation.source(u, v);
          const std::uint8_t* p = source.at(sx, sy);
          sum[0] += p[0];
          sum[1] += p[1];
          sum[2] += p[2];
        }
      }
      const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      std::uint8_t* o = out.data() + (static_cast<size_t>(y) * side + x) * 3;
      for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    }
  }
  return out;
}

// A PNG of the pixels alone: libpng's simple writer adds no text, time or EXIF chunk.
Result<std::vector<std::uint8_t>> encode_png(const std::vector<std::uint8_t>& rgb, int side) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(side);
  image.height = static_cast<png_uint_32>(side);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr))
    return failure(format("photo: cannot write the picture: {}", image.message));
  std::vector<std::uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr))
    return failure(format("photo: cannot write the picture: {}", image.message));
  bytes.resize(size);
  return bytes;
}

} // namespace

Result<Picture> PhotoImport::from_bytes(std::string name, std::span<const std::uint8_t> bytes, int side) {
  if (side <= 0 || static_cast<std::uint32_t>(side) > Picture::k_max_side)
    return failure(format("photo: no picture can be {} pixels a side", side));
  Result<Pixels> decoded = is_png(bytes)    ? decode_png(bytes)
                           : is_jpeg(bytes) ? decode_jpeg(bytes, side)
                                            : Result<Pixels>(refused(k_not_a_picture, "neither PNG nor JPEG"));
  if (!decoded) return decoded.error();
  const Pixels& pixels = decoded.value();
  const int orientation = is_jpeg(bytes) ? exif_orientation(bytes) : 1;
  WB_TRY_ASSIGN(std::vector<std::uint8_t> png,
                encode_png(upright_square(pixels, Orientation{orientation, pixels.width, pixels.height}, side), side));
  std::optional<Picture> picture = Picture::from_png(std::move(name), std::move(png));
  if (!picture) return failure("photo: the picture written cannot be read back");
  return std::move(*picture);
}

Result<Picture> PhotoImport::from_file(const std::filesystem::path& file, std::string name, int side) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return refused(k_unreadable, "not a regular file");
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return refused(k_unreadable, ec.message());
  if (size > k_max_file_bytes) return refused(k_too_large, format("a file of {} bytes", size));
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    return refused(k_unreadable, "the file cannot be read");
  return from_bytes(std::move(name), bytes, side);
}

} // namespace wb
