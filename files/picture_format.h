// SPDX-License-Identifier: GPL-3.0-or-later
// PictureFormat: the kinds of picture file the program writes, named by a file's extension.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace carovana {

enum class PictureFormat { Svg, Png, Pdf };

// The format a file name asks for by its extension, in any case, if it is one of the three.
inline std::optional<PictureFormat> PictureFormatOf(std::string_view path) {
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) return std::nullopt;
    std::string extension(path.substr(dot + 1));
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (extension == "svg") return PictureFormat::Svg;
    if (extension == "png") return PictureFormat::Png;
    if (extension == "pdf") return PictureFormat::Pdf;
    return std::nullopt;
}

}  // namespace carovana
