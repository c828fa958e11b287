/*
 * Classifies a locale or language tag into one of the languages the game distinguishes. A tag is
 * cut at its encoding or modifier, split at "_" and "-" into lower-case parts, and the parts are
 * sorted by length and position into language, script and region. Classification tests for a POSIX
 * locale first, then the language, and for Chinese the script before the region.
 */
#include "host/locale.h"

#include <cctype>
#include <vector>

namespace host {

namespace {

std::string Lower(std::string_view s) {
  std::string out;
  // tolower is undefined for a negative char, hence the cast.
  for (char c : s) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}

bool AllAlpha(std::string_view s) {
  for (char c : s)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  return !s.empty();
}

}  // namespace

bool IsPosixLocale(std::string_view tag) {
  const std::string base = Lower(tag.substr(0, tag.find_first_of(".@")));
  return base.empty() || base == "c" || base == "posix";
}

LocaleParts SplitLocaleTag(std::string_view tag) {
  // "zh_Hant_TW.UTF-8@mod": the encoding and the modifier say nothing of the language or place.
  tag = tag.substr(0, tag.find_first_of(".@"));
  std::vector<std::string> parts;
  std::string part;
  for (char c : tag) {
    if (c == '_' || c == '-') {
      parts.push_back(Lower(part));
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  // The last part has no separator after it. Pushing it here also means parts[0] exists for an
  // empty tag.
  parts.push_back(Lower(part));
  LocaleParts out{.language = parts[0], .script = {}, .region = {}};
  for (std::size_t i = 1; i < parts.size(); ++i) {
    // A script counts only before a region: "zh-TW-Hant" keeps region "tw" and no script. Parts of
    // other shapes, such as "1996", are passed over.
    if (parts[i].size() == 4 && AllAlpha(parts[i]) && out.script.empty() && out.region.empty())
      out.script = parts[i];
    else if (parts[i].size() == 2 && AllAlpha(parts[i]) && out.region.empty())
      out.region = parts[i];
  }
  return out;
}

Language LanguageFromTag(std::string_view tag) {
  if (IsPosixLocale(tag)) return Language::English;
  const auto [lang, script, region] = SplitLocaleTag(tag);
  if (lang == "ja") return Language::Japanese;
  if (lang == "ko") return Language::Korean;
  if (lang == "en") return Language::English;
  if (lang == "zh") {
    // A script decides; without one, the regions that write Traditional characters do.
    if (script == "hant") return Language::ChineseTraditional;
    if (script == "hans") return Language::ChineseSimplified;
    // Reached also with another script: "zh-Latn-TW" is decided by "tw".
    if (region == "tw" || region == "hk" || region == "mo") return Language::ChineseTraditional;
    if (region == "cn" || region == "sg") return Language::ChineseSimplified;
    return Language::Chinese;
  }
  return Language::Other;
}

const char* LanguageName(Language language) {
  switch (language) {
    case Language::Japanese:
      return "Japanese";
    case Language::Korean:
      return "Korean";
    case Language::ChineseTraditional:
      return "Traditional Chinese";
    case Language::ChineseSimplified:
      return "Simplified Chinese";
    case Language::Chinese:
      return "Chinese";
    case Language::English:
      return "English";
    case Language::Other:
      return "other";
  }
  return "other";
}

}  // namespace host
