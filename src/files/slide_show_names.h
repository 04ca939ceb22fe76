#pragma once
// The names of a slide show. A name chosen for loading that ends in "+.BMP", "+.PNG" or
// "+.PAR" (any case) asks for a show of every file of its folder whose name begins like it:
// 'pics/roses+.bmp' shows every 'pics/roses*.bmp'. A "++" in the file's name ('roses++.bmp')
// repeats the show until it is stopped.

#include <string>
#include <string_view>
#include <vector>

namespace curvana::files {

struct SlideShowPattern {
    bool repeat = false;
    std::string folder;     // "" for the current folder
    std::string prefix;     // the beginning of the names to show
    std::string extension;  // "bmp", "png" or "par"
};

// True for a name that asks for a slide show (see above).
bool isSlideShowName(std::string_view name);

// The pattern of a slide show name. Only the file's own name is searched for "++", so a
// folder such as 'c++' neither repeats the show nor changes the folder. The first "++" loses
// its second "+"; the prefix is what then precedes the final "+.ext".
SlideShowPattern slideShowPattern(std::string_view name);

// The files of the show in name order (see listMatchingFiles); a fresh listing every time, so
// a repeating show sees files added between its rounds.
std::vector<std::string> slideShowFiles(const SlideShowPattern& pattern);

}  // namespace curvana::files
