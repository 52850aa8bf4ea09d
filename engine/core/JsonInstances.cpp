/*
 * Explicitly instantiates the templates that the header declares extern, giving the linker their
 * one definition.
 */
#include "engine/core/JsonInstances.h"

template class nlohmann::basic_json<>;
template class nlohmann::detail::serializer<nlohmann::json>;
template char* nlohmann::detail::to_chars<double>(char*, const char*, double);
template void nlohmann::detail::dtoa_impl::grisu2<double>(char*, int&, int&, double);
