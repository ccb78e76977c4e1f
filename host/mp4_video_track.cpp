#include "host/mp4_video_track.h"

#include "engine/core/format.h"
#include "host/byte_reader.h"

#include <optional>
#include <span>

namespace wb::host {

namespace {

using Bytes = std::span<const std::uint8_t>;

// The index of a short clip is a few kilobytes; one far beyond this is damaged or not a clip of
// ours, and is refused before it is read into memory.
constexpr std::uint64_t k_max_index_bytes = 32u << 20;
constexpr std::uint32_t k_max_samples = 1u << 20;

struct Box {
  std::string type;
  Bytes body;
};

// Reads a box header (leaving the reader at the box's body): the box's whole size, if it fits in
// the room left. A size of 0 means "to the end"; 1 means a 64-bit size follows the type.
std::optional<std::uint64_t> box_size(ByteReader& r, std::uint64_t room, std::string& type) {
  std::uint64_t size = r.u32();
  type = r.code();
  if (size == 1)
    size = r.u64();
  else if (size == 0)
    size = room;
  if (!r.ok() || size < r.position() || size > room) return std::nullopt;
  return size;
}

Error damaged(const std::filesystem::path& file, std::string_view what) {
  return Error{file.string(), 0, format("damaged MP4 index: {}", what)};
}

// The boxes one after another in a container's body; a box that claims to run past its container
// makes the whole container unreadable.
std::optional<std::vector<Box>> children(Bytes body) {
  std::vector<Box> boxes;
  std::size_t at = 0;
  while (at < body.size()) {
    ByteReader r(body.subspan(at));
    std::string type;
    auto size = box_size(r, body.size() - at, type);
    if (!size) return std::nullopt;
    boxes.push_back({std::move(type), body.subspan(at + r.position(), *size - r.position())});
    at += *size;
  }
  return boxes;
}

std::optional<Bytes> child(Bytes body, std::string_view type) {
  auto boxes = children(body);
  if (!boxes) return std::nullopt;
  for (const Box& b : *boxes)
    if (b.type == type) return b.body;
  return std::nullopt;
}

// Follows a path of nested boxes such as "mdia/minf/stbl".
std::optional<Bytes> descend(Bytes body, std::string_view path) {
  std::optional<Bytes> at = body;
  while (at && !path.empty()) {
    std::size_t slash = path.find('/');
    at = child(*at, path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

// A full box starts with a version and flags; the reader is left after them.
ByteReader full_box(Bytes body, std::uint8_t& version) {
  ByteReader r(body);
  version = r.u8();
  r.skip(3);
  return r;
}

// How many entries of entry_bytes each follow, if they all fit in what is left of the box.
std::optional<std::uint32_t> entry_count(ByteReader& r, std::size_t entry_bytes) {
  std::uint32_t count = r.u32();
  if (!r.ok() || count > r.left() / entry_bytes) return std::nullopt;
  return count;
}

struct SampleTables {
  std::uint32_t timescale = 0;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> durations;  // (sample count, delta)
  std::vector<std::pair<std::uint32_t, std::uint32_t>> chunk_runs; // (first chunk, samples per chunk)
  std::vector<std::uint32_t> sizes;
  std::vector<std::uint64_t> chunk_offsets;
};

bool read_timescale(Bytes mdhd, SampleTables& t) {
  std::uint8_t version = 0;
  ByteReader r = full_box(mdhd, version);
  r.skip(version == 1 ? 16 : 8);
  t.timescale = r.u32();
  return r.ok() && t.timescale > 0;
}

bool read_pairs(Bytes body, std::size_t skip_after, std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) {
  std::uint8_t version = 0;
  ByteReader r = full_box(body, version);
  auto count = entry_count(r, 8 + skip_after);
  if (!count) return false;
  out.reserve(*count);
  for (std::uint32_t i = 0; i < *count; ++i) {
    std::uint32_t a = r.u32();
    std::uint32_t b = r.u32();
    r.skip(skip_after);
    out.emplace_back(a, b);
  }
  return r.ok();
}

bool read_sizes(Bytes stsz, SampleTables& t) {
  std::uint8_t version = 0;
  ByteReader r = full_box(stsz, version);
  std::uint32_t common = r.u32();
  std::uint32_t count = r.u32();
  if (!r.ok() || count > k_max_samples || (common == 0 && count > r.left() / 4)) return false;
  t.sizes.resize(count, common);
  if (common == 0)
    for (auto& size : t.sizes) size = r.u32();
  return r.ok();
}

bool read_chunk_offsets(Bytes stbl, SampleTables& t) {
  bool wide = false;
  auto body = child(stbl, "stco");
  if (!body) {
    body = child(stbl, "co64");
    wide = true;
  }
  if (!body) return false;
  std::uint8_t version = 0;
  ByteReader r = full_box(*body, version);
  auto count = entry_count(r, wide ? 8 : 4);
  if (!count) return false;
  t.chunk_offsets.reserve(*count);
  for (std::uint32_t i = 0; i < *count; ++i) t.chunk_offsets.push_back(wide ? r.u64() : r.u32());
  return r.ok();
}

} // namespace

namespace {

struct VisualEntry {
  std::string codec;
  int width = 0;
  int height = 0;
};

// The first sample description of the track: its codec and the size of its pictures.
std::optional<VisualEntry> read_visual_entry(Bytes stsd) {
  std::uint8_t version = 0;
  ByteReader r = full_box(stsd, version);
  if (r.u32() == 0) return std::nullopt;
  r.skip(4); // the entry's size: its fields are read below, whatever follows them
  VisualEntry e;
  e.codec = r.code();
  r.skip(6 + 2 + 16); // reserved, data reference index, pre-defined and reserved fields
  e.width = r.u16();
  e.height = r.u16();
  if (!r.ok() || e.width == 0 || e.height == 0) return std::nullopt;
  return e;
}

bool assign_times(const SampleTables& t, std::vector<Mp4Sample>& samples) {
  std::size_t i = 0;
  std::uint64_t ticks = 0;
  for (auto [count, delta] : t.durations) {
    for (std::uint32_t k = 0; k < count && i < samples.size(); ++k, ++i) {
      samples[i].time = static_cast<double>(ticks) / t.timescale;
      samples[i].duration = static_cast<double>(delta) / t.timescale;
      ticks += delta;
    }
  }
  return i == samples.size();
}

// Samples are stored chunk by chunk, each chunk's samples one after another; the runs say how
// many samples each chunk holds from its first chunk on.
bool assign_offsets(const SampleTables& t, std::uint64_t file_size, std::vector<Mp4Sample>& samples) {
  std::size_t i = 0;
  const std::uint64_t chunks = t.chunk_offsets.size();
  for (std::size_t run = 0; run < t.chunk_runs.size(); ++run) {
    auto [first, per_chunk] = t.chunk_runs[run];
    std::uint64_t end = run + 1 < t.chunk_runs.size() ? t.chunk_runs[run + 1].first : chunks + 1;
    if (first == 0 || end <= first || end > chunks + 1) return false;
    for (std::uint64_t chunk = first; chunk < end; ++chunk) {
      std::uint64_t offset = t.chunk_offsets[chunk - 1];
      for (std::uint32_t k = 0; k < per_chunk && i < samples.size(); ++k, ++i) {
        std::uint32_t size = t.sizes[i];
        if (offset > file_size || size > file_size - offset) return false;
        samples[i].offset = offset;
        samples[i].size = size;
        offset += size;
      }
    }
  }
  return i == samples.size();
}

bool read_tables(Bytes mdia, SampleTables& t) {
  auto mdhd = child(mdia, "mdhd");
  auto stbl = descend(mdia, "minf/stbl");
  if (!mdhd || !stbl || !read_timescale(*mdhd, t)) return false;
  auto stts = child(*stbl, "stts");
  auto stsc = child(*stbl, "stsc");
  auto stsz = child(*stbl, "stsz");
  return stts && stsc && stsz && read_pairs(*stts, 0, t.durations) && read_pairs(*stsc, 4, t.chunk_runs) &&
         read_sizes(*stsz, t) && read_chunk_offsets(*stbl, t);
}

bool is_video(Bytes mdia) {
  auto hdlr = child(mdia, "hdlr");
  if (!hdlr) return false;
  std::uint8_t version = 0;
  ByteReader r = full_box(*hdlr, version);
  r.skip(4);
  return r.code() == "vide";
}

} // namespace

Result<Mp4VideoTrack> Mp4VideoTrack::open(const std::filesystem::path& file) {
  Mp4VideoTrack track;
  track.m_file = file;
  std::error_code error;
  std::uint64_t file_size = std::filesystem::file_size(file, error);
  track.m_stream.open(file, std::ios::binary);
  if (error || !track.m_stream) return Error{file.string(), 0, "cannot be opened"};
  WB_TRY_ASSIGN(std::vector<std::uint8_t> index, track.read_index(file_size));
  auto boxes = children(index);
  if (!boxes) return damaged(file, "a box runs past the movie header");
  for (const Box& trak : *boxes) {
    if (trak.type != "trak") continue;
    auto mdia = child(trak.body, "mdia");
    if (!mdia || !is_video(*mdia)) continue;
    WB_TRY(track.read_track(*mdia, file_size));
    return track;
  }
  return Error{file.string(), 0, "holds no video track"};
}

// The movie header ("moov") may come before or after the pictures; the top-level boxes are
// walked by their headers alone until it is found, and only it is read into memory.
Result<std::vector<std::uint8_t>> Mp4VideoTrack::read_index(std::uint64_t file_size) {
  std::uint64_t at = 0;
  while (file_size - at >= 8) {
    std::uint8_t header[16] = {};
    std::size_t header_bytes = file_size - at >= 16 ? 16 : 8;
    m_stream.seekg(static_cast<std::streamoff>(at));
    if (!m_stream.read(reinterpret_cast<char*>(header), static_cast<std::streamsize>(header_bytes)))
      return damaged(m_file, "cannot be read");
    ByteReader r(Bytes(header, header_bytes));
    std::string type;
    auto size = box_size(r, file_size - at, type);
    if (!size) return damaged(m_file, "a box runs past the file");
    if (type == "moov") {
      std::uint64_t body = *size - r.position();
      if (body > k_max_index_bytes) return damaged(m_file, "the movie header is too large");
      std::vector<std::uint8_t> index(body);
      m_stream.seekg(static_cast<std::streamoff>(at + r.position()));
      if (!m_stream.read(reinterpret_cast<char*>(index.data()), static_cast<std::streamsize>(body)))
        return damaged(m_file, "cannot be read");
      return index;
    }
    at += *size;
  }
  return Error{m_file.string(), 0, "is not an MP4 file: it has no movie header"};
}

Result<void> Mp4VideoTrack::read_track(Bytes mdia, std::uint64_t file_size) {
  auto stsd = descend(mdia, "minf/stbl/stsd");
  auto entry = stsd ? read_visual_entry(*stsd) : std::nullopt;
  if (!entry) return damaged(m_file, "the video track has no picture description");
  SampleTables tables;
  if (!read_tables(mdia, tables)) return damaged(m_file, "the video track's sample tables are incomplete");
  m_samples.resize(tables.sizes.size());
  if (!assign_times(tables, m_samples)) return damaged(m_file, "a sample has no time");
  if (!assign_offsets(tables, file_size, m_samples))
    return damaged(m_file, "the chunk tables do not place every sample inside the file");
  m_codec = entry->codec;
  m_width = entry->width;
  m_height = entry->height;
  return {};
}

Result<void> Mp4VideoTrack::read_sample(std::size_t index, std::vector<std::uint8_t>& out) {
  if (index >= m_samples.size()) return Error{m_file.string(), 0, format("has no sample {}", index)};
  const Mp4Sample& s = m_samples[index];
  out.resize(s.size);
  m_stream.clear();
  m_stream.seekg(static_cast<std::streamoff>(s.offset));
  if (!m_stream.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(s.size)))
    return Error{m_file.string(), 0, format("sample {} cannot be read", index)};
  return {};
}

} // namespace wb::host
