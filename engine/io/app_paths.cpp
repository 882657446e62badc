#include "engine/io/app_paths.h"

namespace Engine {

std::string CombinePath(const std::string& left, const std::string& right) {
    if (left.empty()) return right;
    if (right.empty()) return left;
    if (right.front() == '/') return right;
    if (left.back() == '/') return left + right;
    return left + "/" + right;
}

}  // namespace Engine
