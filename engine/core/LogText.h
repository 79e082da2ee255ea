#pragma once
// Outside text (downloaded documents, save files, URLs, names a player or a
// host chose) made safe to put inside one log line. Such text must not be
// able to start a line of its own (a newline followed by "Error: ..."), steer
// the terminal that shows the log (ESC sequences, C1 controls such as CSI,
// bidirectional overrides), or flood the log with a 100 KB value.
//
//   - Printable ASCII is kept; a backslash is doubled so escapes stay unambiguous.
//   - \n, \r and \t read as those escapes; every other C0 control and DEL as \xNN.
//   - Well-formed UTF-8 is kept, so Japanese names stay readable, except the
//     code points that act as controls: C1 (U+0080-U+009F), the line and paragraph
//     separators (U+2028, U+2029) and the bidirectional embeddings, overrides and
//     isolates (U+202A-U+202E, U+2066-U+2069), which read as \u{XXXX}.
//   - Bytes that are not well-formed UTF-8 (a stray continuation byte, a cut
//     sequence, an overlong form, a surrogate, above U+10FFFF) read as \xNN, one
//     byte each.
//   - At most max_bytes of that output are kept, cut between characters (never
//     inside a UTF-8 sequence or an escape), followed by "... (N bytes)" with the
//     text's whole length.
//
// The result holds only printable ASCII and printable UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Enough for a name or a URL to be recognised in a log line.
inline constexpr size_t kLogTextMaxBytes = 200;

std::string PrintableForLog(std::string_view text, size_t max_bytes = kLogTextMaxBytes);

}  // namespace engine
