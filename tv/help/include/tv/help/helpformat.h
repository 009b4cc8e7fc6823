// The framework's help-file layout (all integers little-endian):
//
//   header   signature "KFHELP" 1Ah 00h (8 bytes), u16 version (1),
//            u16 number of topics, u32 offset of the index, u32 file size,
//            u32 CRC-32 of every byte after the header
//   topics   at the offsets the index gives, each:
//              u16 context, u16 number of paragraphs,
//              per paragraph: u8 flags (bit 0: wrapped), u16 length, the text
//              (code page 437; 0Ah breaks the line),
//              u16 number of cross references,
//              per reference: u32 offset into the topic's text (its
//              paragraphs' texts one after the other), u8 length, u16 target
//   index    per topic: u16 context, u32 offset of the topic; contexts in
//            ascending order, each once
//
// docs/FORMATS.md describes the same layout for readers of other programs.
#pragma once

#include <cstddef>
#include <cstdint>

namespace helpformat {

constexpr char Signature[8] = {'K', 'F', 'H', 'E', 'L', 'P', 0x1A, 0x00};
constexpr uint16_t Version = 1;
constexpr std::size_t HeaderSize = 24;
constexpr std::size_t ChecksumOffset = 20;
constexpr std::size_t IndexEntrySize = 6;
constexpr std::size_t ParagraphHeadSize = 3;
constexpr std::size_t CrossRefSize = 7;
constexpr std::size_t TopicHeadSize = 4;  // context and paragraph count
constexpr uint8_t ParagraphWrapped = 0x01;
constexpr std::size_t MaxParagraphLength = 0xFFFF;
constexpr std::size_t MaxCount = 0xFFFF;

// The CRC-32 (IEEE 802.3, as zip and PNG use it) of n bytes, continuing from
// `crc` (0 to start).
uint32_t Crc32(const void* data, std::size_t n, uint32_t crc = 0);

}  // namespace helpformat
