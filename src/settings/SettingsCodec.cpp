#include "settings/SettingsCodec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>

#include "core/Cp932.h"
#include "core/TextBuffer.h"

namespace rxm {
namespace {

using Bytes = std::array<std::uint8_t, kSettingsRecordSize>;

constexpr std::size_t kMagicBytes = sizeof kSettingsMagic;  // with its terminating zero
constexpr std::size_t kFaceNameField = 32;
constexpr std::size_t kReservedAt = 92;  // from here to the end the record is not the settings' business

// One field of the record: where it lies and which member holds it. The member's type alone decides the
// width and the coding, so reading and writing cannot disagree.
template <typename Owner, typename Member>
struct Field {
  using Value = Member;
  std::size_t at;         // byte offset in the record
  Member Owner::*member;  // a member of Settings, of its body font, or of CaretRecord
};
template <typename Owner, typename Member>
Field(std::size_t, Member Owner::*) -> Field<Owner, Member>;

// The settings in record order; bytes 45 to 52 between them are LastCaret.
constexpr std::tuple kSettingsFields{
    Field{8, &Settings::ketaSuu},
    Field{10, &Settings::gyouSuu},
    Field{12, &Settings::vSpace},
    Field{14, &Settings::hSpace},
    Field{16, &Settings::keiDisplay},
    Field{17, &Settings::keiColor},
    Field{19, &Settings::bkColor},
    Field{21, &Settings::upKeyType},
    Field{22, &Settings::downKeyType},
    Field{23, &Settings::endKeyType},
    Field{24, &Settings::freeCursorFill},
    Field{25, &Settings::shioriDisplay},
    Field{26, &Settings::shioriColor},
    Field{28, &Settings::blockColor},
    Field{30, &Settings::hankakuOhten},
    Field{31, &Settings::minusOhten},
    Field{32, &Settings::kaigyouMark},
    Field{33, &Settings::kaigyouMarkType},
    Field{35, &Settings::kaigyouMarkColor},
    Field{39, &Settings::fastDisplayPage},
    Field{41, &Settings::posUpdateQuery},
    Field{42, &Settings::functionKey},
    Field{43, &Settings::quotationType},
    Field{44, &Settings::xcAssign},
    Field{53, &FontSpec::name},
    Field{85, &FontSpec::color},
    Field{89, &FontSpec::size},
    Field{91, &FontSpec::style},
};

constexpr std::tuple kCaretFields{
    Field{45, &CaretRecord::pageStart},
    Field{49, &CaretRecord::line},
    Field{51, &CaretRecord::cell},
};

// Bytes a value of type M takes: a boolean one, an integer its own size, the face name its whole field.
template <typename M>
constexpr std::size_t WidthOf() {
  if constexpr (std::is_same_v<M, std::string>) {
    return kFaceNameField;
  } else if constexpr (std::is_same_v<M, bool>) {
    return 1;
  } else {
    static_assert(std::is_integral_v<M>);
    return sizeof(M);
  }
}

// Every byte between the magic and the reserved bytes belongs to exactly one field, the others to none.
constexpr bool FieldsTileTheRecord() {
  std::array<int, kSettingsRecordSize> owners{};
  const auto mark = [&owners](const auto&... field) {
    const auto one = [&owners](const auto& f) {
      using M = typename std::remove_cvref_t<decltype(f)>::Value;
      for (std::size_t i = f.at; i < f.at + WidthOf<M>(); ++i) ++owners[i];
    };
    (one(field), ...);
  };
  std::apply(mark, kSettingsFields);
  std::apply(mark, kCaretFields);
  for (std::size_t i = 0; i < owners.size(); ++i) {
    if (owners[i] != (i >= kMagicBytes && i < kReservedAt ? 1 : 0)) return false;
  }
  return true;
}
static_assert(FieldsTileTheRecord(), "the record's fields overlap or leave a gap");

// The member f names in holder; a body-font field of Settings lies in its bodyFont.
template <typename Holder, typename Owner, typename M>
auto& MemberOf(Holder& holder, const Field<Owner, M>& f) {
  if constexpr (std::is_same_v<Owner, FontSpec> && std::is_same_v<std::remove_const_t<Holder>, Settings>) {
    return holder.bodyFont.*f.member;
  } else {
    return holder.*f.member;
  }
}

// Calls visit(offset, member) for every field in fields, in record order.
template <typename Fields, typename Holder, typename Visit>
void ForEachField(const Fields& fields, Holder& holder, Visit visit) {
  std::apply([&](const auto&... f) { (visit(f.at, MemberOf(holder, f)), ...); }, fields);
}

// The name in code page 932, at most kMaxFaceNameBytes of whole characters.
std::string StoredFaceName(const std::string& name) {
  const std::string bytes = Utf8ToCp932(name).bytes;
  std::size_t end = 0;
  while (end < bytes.size()) {
    const std::size_t width = IsLeadByte(static_cast<std::uint8_t>(bytes[end])) ? 2 : 1;
    if (end + width > kMaxFaceNameBytes) break;
    end += width;
  }
  return bytes.substr(0, end);
}

// Writes v at offset at: booleans as 0 or 1, integers little-endian, the face name cut and zero-padded.
template <typename M>
void PutValue(Bytes& b, std::size_t at, const M& v) {
  if constexpr (std::is_same_v<M, std::string>) {
    const std::string name = StoredFaceName(v);
    std::fill_n(b.begin() + at, kFaceNameField, std::uint8_t{0});
    std::copy(name.begin(), name.end(), b.begin() + at);
  } else if constexpr (std::is_same_v<M, bool>) {
    b[at] = v ? 1 : 0;
  } else {
    const auto u = static_cast<std::make_unsigned_t<M>>(v);
    for (std::size_t i = 0; i < sizeof(M); ++i) b[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
  }
}

// Reads v from offset at: booleans as non-zero, integers little-endian, the face name up to its first zero.
template <typename M>
void GetValue(const Bytes& b, std::size_t at, M& v) {
  if constexpr (std::is_same_v<M, std::string>) {
    const auto begin = b.begin() + at;
    v = Cp932ToUtf8(std::string(begin, std::find(begin, begin + kFaceNameField, std::uint8_t{0})));
    // Bytes that are no code page 932 text name no font; empty, the name is refused like any damaged value.
    if (v.find("\xEF\xBF\xBD") != std::string::npos) v.clear();
  } else if constexpr (std::is_same_v<M, bool>) {
    v = b[at] != 0;
  } else {
    std::uint32_t u = 0;
    for (std::size_t i = 0; i < sizeof(M); ++i) u |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
    v = static_cast<M>(static_cast<std::make_unsigned_t<M>>(u));
  }
}

}  // namespace

std::size_t FaceNameBytes(const std::string& name) { return Utf8ToCp932(name).bytes.size(); }

void PutSettingsMagic(SettingsRecord& record) { std::memcpy(record.bytes.data(), kSettingsMagic, kMagicBytes); }

bool HasSettingsMagic(const SettingsRecord& record) {
  return std::memcmp(record.bytes.data(), kSettingsMagic, kMagicBytes) == 0;
}

void DecodeSettings(const SettingsRecord& record, Settings& s) {
  ForEachField(kSettingsFields, s, [&record](std::size_t at, auto& value) { GetValue(record.bytes, at, value); });
}

void EncodeSettings(const Settings& s, SettingsRecord& record) {
  ForEachField(kSettingsFields, s, [&record](std::size_t at, const auto& value) { PutValue(record.bytes, at, value); });
}

CaretRecord RecordCaret(const SettingsRecord& record) {
  CaretRecord caret;
  ForEachField(kCaretFields, caret, [&record](std::size_t at, auto& value) { GetValue(record.bytes, at, value); });
  return caret;
}

void PutRecordCaret(SettingsRecord& record, const CaretRecord& caret) {
  ForEachField(kCaretFields, caret,
               [&record](std::size_t at, const auto& value) { PutValue(record.bytes, at, value); });
}

void ClearCaretAndReserved(SettingsRecord& record) {
  PutRecordCaret(record, {});
  std::fill(record.bytes.begin() + kReservedAt, record.bytes.end(), std::uint8_t{0});
}

}  // namespace rxm
