// The inline marks of a figure description: subscripts _{...}, superscripts ^{...}, *italic*,
// **bold** and `code`; everything else is plain text, < > and & included.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cgene {

struct InlineSpan {
  enum class Kind { kText, kItalic, kBold, kCode, kSubscript, kSuperscript };
  Kind kind = Kind::kText;
  std::string text;                  // of a text or code span
  std::vector<InlineSpan> children;  // of the other kinds
};

struct ParsedInline {
  std::vector<InlineSpan> spans;
  std::string error;  // empty when the text parsed
};

ParsedInline ParseInline(std::string_view text);

// The spans as HTML (for the window and the page), as GitHub Markdown with HTML sub- and
// superscripts (for the documentation), and as plain text: Y_{g+1} as Y_(g+1), x^{2} as x^2.
std::string InlineHtml(const std::vector<InlineSpan>& spans);
std::string InlineMarkdown(const std::vector<InlineSpan>& spans);
std::string InlinePlainText(const std::vector<InlineSpan>& spans);

}  // namespace cgene
