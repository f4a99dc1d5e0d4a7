#pragma once

namespace orv {

// The first text measured or drawn waits for fontconfig to read its
// configuration (dozens of XML files under /etc/fonts) and caches: 4-5 ms
// of a start-up of about twenty. warmUpFonts() has that done on a thread of
// its own while the program builds its window; awaitFonts() waits for it to
// end, and is called before the first widget with text is made, so that Qt
// does not read it all a second time alongside. Both do nothing where Qt
// draws without fontconfig.
void warmUpFonts();
void awaitFonts();

}  // namespace orv
