#ifndef TAMO_SOUNDFILECHECK_H
#define TAMO_SOUNDFILECHECK_H

#include <string>

namespace tamo {

// Whether a sound or music file may be handed to the mixer. The mixer trusts
// the sizes written in a WAV file and crashes on one that claims more than
// the file holds, so a file beginning with "RIFF" is walked chunk by chunk
// first: its RIFF size must cover the form type and fit in the file, every
// chunk must end within the RIFF size, "fmt " and "data" must be there, and
// no chunk of odd size may come before both (the mixer skips no pad byte and
// would search for ever). The last chunk may lack its pad byte, and bytes
// after the RIFF's end are ignored. A file that is not a regular one (a FIFO would
// block the open, a device might never end) is refused too. Other files are
// left for the mixer to judge. Needs no SDL.
bool isSoundFileSafe(const std::string& path);

} // namespace tamo

#endif
