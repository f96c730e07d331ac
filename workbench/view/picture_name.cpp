#include "workbench/view/picture_name.h"

namespace cgene {

std::string PictureFileName(std::string_view caption) {
  std::string name;
  for (std::size_t i = 0; i < caption.size();) {
    const bool stop_before_blank = caption[i] == '.' && i + 1 < caption.size() &&
                                   (caption[i + 1] == ' ' || caption[i + 1] == '\t');
    if (caption[i] == ' ' || caption[i] == '\t' || stop_before_blank) {
      if (stop_before_blank) ++i;
      while (i < caption.size() && (caption[i] == ' ' || caption[i] == '\t')) ++i;
      name += '-';
    } else {
      name += caption[i++];
    }
  }
  return name + ".png";
}

}  // namespace cgene
