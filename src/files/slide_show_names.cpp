/*
 * Recognises names that ask for a slide show, splits one into folder, prefix, extension and repeat
 * flag, and lists the matching files through listMatchingFiles. For 'pics/roses++.bmp' the pattern
 * is folder "pics", prefix "roses", extension "bmp", repeat set.
 */
#include "files/slide_show_names.h"

#include "base/numbers.h"
#include "files/text_file.h"

namespace curvana::files {

namespace {

constexpr std::string_view kShowEndings[] = {"+.BMP", "+.PNG", "+.PAR"};
constexpr std::size_t kEndingLength = 5;  // "+.BMP"

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool isSlideShowName(std::string_view name) {
    for (std::string_view ending : kShowEndings) {
        if (endsWithNoCase(name, ending)) return true;
    }
    return false;
}

SlideShowPattern slideShowPattern(std::string_view name) {
    SlideShowPattern p;
    const std::size_t slash = name.find_last_of('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    p.folder = std::string(name.substr(0, nameStart));
    // A name with no slash leaves folder empty, and 'x.bmp' under the root keeps "/" as its
    // folder.
    if (p.folder.size() > 1) p.folder.pop_back();  // drop the "/" after the folder, not a root

    std::string file(name.substr(nameStart));
    const std::size_t twin = file.find("++");
    if (twin != std::string::npos) {
        p.repeat = true;
        // Only the second "+" is erased, so 'roses++.bmp' becomes 'roses+.bmp' and the usual
        // five-character ending then comes off.
        file.erase(twin + 1, 1);
    }
    if (file.size() >= kEndingLength) {
        // The last three characters become the extension, lowered, whatever they are; a file name
        // shorter than five characters leaves prefix and extension empty.
        for (std::size_t i = file.size() - 3; i < file.size(); ++i)
            p.extension += lowerAscii(file[i]);
        p.prefix = file.substr(0, file.size() - kEndingLength);
    }
    return p;
}

std::vector<std::string> slideShowFiles(const SlideShowPattern& pattern) {
    return listMatchingFiles(pattern.folder, pattern.prefix, pattern.extension);
}

}  // namespace curvana::files
