/*
 * Turns a RecoveryRecord into text and back, and gives the hash that names and checks it. Encoding
 * writes a fixed heading, then labelled lines; the target path and the old bytes each follow their
 * byte count, so they may hold any bytes, line breaks included. Decoding walks the same order
 * through Reader, which eats the text from its front.
 */
#include "storage/RecoveryRecord.h"

#include <charconv>
#include <cstdio>

namespace glimmertail {
namespace {

// A text whose first line differs never decodes.
constexpr std::string_view Heading = "glimmertail in-place save 1\n";

// Reads "<label> <number>[ <number>]\n" from the front of text.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool Label(std::string_view label) {
        if (!text_.starts_with(label)) {
            return false;
        }
        text_.remove_prefix(label.size());
        return true;
    }

    // Fails when no digit starts the text or the number overflows 64 bits.
    bool Number(std::uint64_t& value, int base = 10) {
        const auto [end, error] =
            std::from_chars(text_.data(), text_.data() + text_.size(), value, base);
        if (error != std::errc() || end == text_.data()) {
            return false;
        }
        text_.remove_prefix(static_cast<std::size_t>(end - text_.data()));
        return true;
    }

    // Takes exactly count bytes, whatever they are; fails when fewer remain.
    bool Bytes(std::uint64_t count, std::string& bytes) {
        if (count > text_.size()) {
            return false;
        }
        bytes.assign(text_.substr(0, count));
        text_.remove_prefix(count);
        return true;
    }

    bool AtEnd() const { return text_.empty(); }

  private:
    std::string_view text_;
};

std::string Hex(std::uint64_t value) {
    char text[17];
    // Always sixteen lowercase hex digits with leading zeros; the seventeenth byte holds the NUL.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

// FNV-1a: each byte is XORed in before the multiply by the prime. Empty input gives the starting
// value itself.
std::uint64_t Fingerprint(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

bool HoldsNewContents(const RecoveryRecord& record, std::string_view bytes) {
    // Size is compared first, so a file cut short fails without being hashed.
    return bytes.size() == record.newSize && Fingerprint(bytes) == record.newFingerprint;
}

std::string EncodeRecoveryRecord(const RecoveryRecord& record) {
    std::string text(Heading);
    text.append("target ").append(std::to_string(record.target.size())).append("\n");
    text.append(record.target).append("\n");
    text.append("file ").append(std::to_string(record.device)).append(" ");
    text.append(std::to_string(record.fileId)).append("\n");
    text.append("new ").append(std::to_string(record.newSize)).append(" ");
    text.append(Hex(record.newFingerprint)).append("\n");
    text.append("old ").append(std::to_string(record.oldBytes.size())).append("\n");
    text.append(record.oldBytes);
    return text;
}

std::optional<RecoveryRecord> DecodeRecoveryRecord(std::string_view bytes) {
    RecoveryRecord record;
    Reader in(bytes);
    std::uint64_t targetSize = 0;
    std::uint64_t oldSize = 0;
    // The label "\nfile " also eats the line break that ends the target's bytes. AtEnd rejects a
    // text with anything left over.
    const bool whole =
        in.Label(Heading) && in.Label("target ") && in.Number(targetSize) && in.Label("\n") &&
        in.Bytes(targetSize, record.target) && in.Label("\nfile ") && in.Number(record.device) &&
        in.Label(" ") && in.Number(record.fileId) && in.Label("\nnew ") &&
        in.Number(record.newSize) && in.Label(" ") && in.Number(record.newFingerprint, 16) &&
        in.Label("\nold ") && in.Number(oldSize) && in.Label("\n") &&
        in.Bytes(oldSize, record.oldBytes) && in.AtEnd();
    if (!whole) {
        return std::nullopt;
    }
    return record;
}

std::string RecoveryRecordName(std::string_view target) {
    std::string name = "in-place-save-";
    name += Hex(Fingerprint(target));
    return name;
}

}  // namespace glimmertail
