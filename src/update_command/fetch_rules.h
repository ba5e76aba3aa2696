// The rules quorvane-update judges a download and its URL by: which of two versions is older,
// whether the server sent a web page in place of the data, how the Club Log key goes into the
// URL, and how a URL may be shown without it.
#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// Whether the fresh version is older than the installed one. Both are dates in one form
// (cty.csv's yyyymmdd, Club Log's ISO time stamps), which order as text. A fresh file that
// names no version is older than an installed one that does; nothing is older than no version.
bool Older(std::string_view fresh, std::string_view installed);

// Whether an answer is a web page (a portal, a maintenance notice, an error page) rather than
// data: its type says HTML, or its text starts with a tag that is not XML's or Club Log's.
bool LooksLikeWebPage(std::string_view contentType, std::string_view body);

// The URL with the key as its "api" parameter, the way Club Log documents it, escaped as a
// URL wants it.
std::string WithKey(const std::string& url, const std::string& key);

// The URL as it may be shown: without its query, where a key travels, and without a fragment.
std::string ShownUrl(const std::string& url);

}  // namespace quorvane
