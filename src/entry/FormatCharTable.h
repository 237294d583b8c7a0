// Written by make_digits.py from the Unicode 14.0.0 database; do not edit.
#pragma once

#include <array>
#include <utility>

namespace orvanne::detail {

// The runs of invisible format characters (general category Cf), first and last code
// point of each, in code point order.
inline constexpr std::array<std::pair<char32_t, char32_t>, 21> kFormatCharRanges{{
    {U'\U000000AD', U'\U000000AD'},  // SOFT HYPHEN
    {U'\U00000600', U'\U00000605'},  // ARABIC NUMBER SIGN
    {U'\U0000061C', U'\U0000061C'},  // ARABIC LETTER MARK
    {U'\U000006DD', U'\U000006DD'},  // ARABIC END OF AYAH
    {U'\U0000070F', U'\U0000070F'},  // SYRIAC ABBREVIATION MARK
    {U'\U00000890', U'\U00000891'},  // ARABIC POUND MARK ABOVE
    {U'\U000008E2', U'\U000008E2'},  // ARABIC DISPUTED END OF AYAH
    {U'\U0000180E', U'\U0000180E'},  // MONGOLIAN VOWEL SEPARATOR
    {U'\U0000200B', U'\U0000200F'},  // ZERO WIDTH SPACE
    {U'\U0000202A', U'\U0000202E'},  // LEFT-TO-RIGHT EMBEDDING
    {U'\U00002060', U'\U00002064'},  // WORD JOINER
    {U'\U00002066', U'\U0000206F'},  // LEFT-TO-RIGHT ISOLATE
    {U'\U0000FEFF', U'\U0000FEFF'},  // ZERO WIDTH NO-BREAK SPACE
    {U'\U0000FFF9', U'\U0000FFFB'},  // INTERLINEAR ANNOTATION ANCHOR
    {U'\U000110BD', U'\U000110BD'},  // KAITHI NUMBER SIGN
    {U'\U000110CD', U'\U000110CD'},  // KAITHI NUMBER SIGN ABOVE
    {U'\U00013430', U'\U00013438'},  // EGYPTIAN HIEROGLYPH VERTICAL JOINER
    {U'\U0001BCA0', U'\U0001BCA3'},  // SHORTHAND FORMAT LETTER OVERLAP
    {U'\U0001D173', U'\U0001D17A'},  // MUSICAL SYMBOL BEGIN BEAM
    {U'\U000E0001', U'\U000E0001'},  // LANGUAGE TAG
    {U'\U000E0020', U'\U000E007F'},  // TAG SPACE
}};

}  // namespace orvanne::detail
