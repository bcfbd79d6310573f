#pragma once

#include <optional>
#include <set>
#include <string>

namespace packer {

// The PNG picture of an emoji, which may be a sequence of several characters.
std::optional<std::string> EmojiPicture(std::string_view emoji);
// A font file with just these characters of face number `face` of an installed font.
std::string SubsetFont(const std::string& file, int face, const std::set<char32_t>& characters);
// The Chinese characters in everyday use, which are those of GB 2312.
std::set<char32_t> CommonChineseCharacters();

}  // namespace packer
