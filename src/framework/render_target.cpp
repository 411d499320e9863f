#include "framework/render_target.h"

#include <algorithm>

namespace nt {

TextSize EstimatingTextMeasurer::measure(const TextStyle& style, const std::string& text) const {
  // About half an em per character; wrapped text grows in lines.
  double width = 0.5 * style.size * static_cast<double>(text.size());
  double lines = 1;
  if (style.wrapWidth > 0 && width > style.wrapWidth) {
    lines = std::ceil(width / style.wrapWidth);
    width = style.wrapWidth;
  }
  return {width, lines * style.size * 1.25};
}

}  // namespace nt
