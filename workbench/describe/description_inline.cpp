#include "workbench/describe/description_inline.h"

#include <algorithm>
#include <cctype>

#include "run/xml_text.h"

namespace cgene {
namespace {

using Kind = InlineSpan::Kind;

// Builds the span tree with a stack of open marks; a closing mark must close the innermost.
class InlineParser {
 public:
  explicit InlineParser(std::string_view text) : text_(text) { open_.push_back({}); }

  ParsedInline Parse() {
    while (position_ < text_.size() && error_.empty()) Step();
    if (error_.empty() && open_.size() > 1) error_ = "an unclosed " + Name(open_.back().kind);
    ParsedInline result;
    result.error = error_;
    if (error_.empty()) result.spans = std::move(open_.front().children);
    return result;
  }

 private:
  void Step() {
    const std::string_view rest = text_.substr(position_);
    if (rest.starts_with('`')) {
      const std::size_t end = rest.find('`', 1);
      if (end == std::string_view::npos) {
        error_ = "an unclosed `code`";
        return;
      }
      Top().children.push_back(
          {.kind = Kind::kCode, .text = std::string(rest.substr(1, end - 1)), .children = {}});
      position_ += end + 1;
    } else if (rest.starts_with("**")) {
      Toggle(Kind::kBold, 2);
    } else if (rest.starts_with('*') && (Top().kind == Kind::kItalic || OpensItalic(rest))) {
      Toggle(Kind::kItalic, 1);
    } else if (rest.starts_with("_{") || rest.starts_with("^{")) {
      open_.push_back({.kind = rest[0] == '_' ? Kind::kSubscript : Kind::kSuperscript,
                       .text = {},
                       .children = {}});
      position_ += 2;
    } else if (rest.starts_with('}') &&
               (Top().kind == Kind::kSubscript || Top().kind == Kind::kSuperscript)) {
      Close();
      position_ += 1;
    } else {
      AddText(rest[0]);
      position_ += 1;
    }
  }

  static bool OpensItalic(std::string_view rest) {
    return rest.size() > 1 && !std::isspace(static_cast<unsigned char>(rest[1]));
  }

  void Toggle(Kind kind, std::size_t width) {
    position_ += width;
    if (Top().kind == kind) {
      Close();
    } else if (std::any_of(open_.begin(), open_.end(),
                           [kind](const InlineSpan& span) { return span.kind == kind; })) {
      error_ = Name(kind) + " closed inside " + Name(Top().kind);
    } else {
      open_.push_back({.kind = kind, .text = {}, .children = {}});
    }
  }

  void Close() {
    InlineSpan done = std::move(open_.back());
    open_.pop_back();
    Top().children.push_back(std::move(done));
  }

  void AddText(char c) {
    std::vector<InlineSpan>& children = Top().children;
    if (children.empty() || children.back().kind != Kind::kText) children.push_back({});
    children.back().text += c;
  }

  static std::string Name(Kind kind) {
    switch (kind) {
      case Kind::kItalic:
        return "*italic*";
      case Kind::kBold:
        return "**bold**";
      case Kind::kSubscript:
        return "_{subscript}";
      case Kind::kSuperscript:
        return "^{superscript}";
      case Kind::kCode:
        return "`code`";
      case Kind::kText:
        break;
    }
    return "text";
  }

  InlineSpan& Top() { return open_.back(); }

  std::string_view text_;
  std::size_t position_ = 0;
  std::vector<InlineSpan> open_;  // the root and the marks open at the position
  std::string error_;
};

// A script of letters and digits alone reads unambiguously after its mark (Y_g, x^2); any
// other (g+1, −1) is put in parentheses.
std::string PlainScript(char mark, const std::string& inner) {
  const bool bare = !inner.empty() && std::all_of(inner.begin(), inner.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
  });
  return bare ? mark + inner : std::string(1, mark) + "(" + inner + ")";
}

template <typename Render>
std::string Join(const std::vector<InlineSpan>& spans, Render render) {
  std::string out;
  for (const InlineSpan& span : spans) out += render(span);
  return out;
}

// How a kind of markup writes each span: its text and code, and the marks around the rest.
struct Markup {
  std::string (*text)(std::string_view);
  std::string (*code)(std::string_view);
  struct Around {
    std::string_view open;
    std::string_view close;
  };
  Around italic, bold, subscript, superscript;
};

std::string Marked(const InlineSpan& span, const Markup& markup) {
  if (span.kind == Kind::kText) return markup.text(span.text);
  if (span.kind == Kind::kCode) return markup.code(span.text);
  std::string inner;
  for (const InlineSpan& child : span.children) inner += Marked(child, markup);
  const Markup::Around& around = span.kind == Kind::kItalic      ? markup.italic
                                 : span.kind == Kind::kBold      ? markup.bold
                                 : span.kind == Kind::kSubscript ? markup.subscript
                                                                 : markup.superscript;
  return std::string(around.open) + inner + std::string(around.close);
}

constexpr Markup kHtml{
    .text = &XmlEscaped,
    .code = [](std::string_view code) { return "<code>" + XmlEscaped(code) + "</code>"; },
    .italic = {"<i>", "</i>"},
    .bold = {"<b>", "</b>"},
    .subscript = {"<sub>", "</sub>"},
    .superscript = {"<sup>", "</sup>"}};

// GitHub renders <sub> and <sup> but also reads Markdown marks in text, so text keeps its
// characters apart from those that would start HTML or break a table cell.
constexpr Markup kMarkdown{
    .text =
        [](std::string_view text) {
          std::string out;
          for (const char c : text) out += c == '|' ? "\\|" : XmlEscaped({&c, 1});
          return out;
        },
    .code = [](std::string_view code) { return "`" + std::string(code) + "`"; },
    .italic = {"*", "*"},
    .bold = {"**", "**"},
    .subscript = {"<sub>", "</sub>"},
    .superscript = {"<sup>", "</sup>"}};

std::string Plain(const InlineSpan& span) {
  const std::string inner = Join(span.children, Plain);
  switch (span.kind) {
    case Kind::kText:
    case Kind::kCode:
      return span.text;
    case Kind::kItalic:
    case Kind::kBold:
      return inner;
    case Kind::kSubscript:
      return PlainScript('_', inner);
    case Kind::kSuperscript:
      return PlainScript('^', inner);
  }
  return inner;
}

}  // namespace

ParsedInline ParseInline(std::string_view text) {
  return InlineParser(text).Parse();
}

std::string InlineHtml(const std::vector<InlineSpan>& spans) {
  return Join(spans, [](const InlineSpan& span) { return Marked(span, kHtml); });
}
std::string InlineMarkdown(const std::vector<InlineSpan>& spans) {
  return Join(spans, [](const InlineSpan& span) { return Marked(span, kMarkdown); });
}
std::string InlinePlainText(const std::vector<InlineSpan>& spans) {
  return Join(spans, Plain);
}

}  // namespace cgene
