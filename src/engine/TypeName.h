#pragma once
#include <string>
#include <typeinfo>

namespace engine {

// The class name of a type as written in code, without namespaces ("Human", not "N5Human...").
std::string ShortTypeName(const std::type_info& type);

}  // namespace engine
