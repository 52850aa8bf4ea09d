#pragma once
// The JSON value type and its writer are generated once, in JsonInstances.cpp, instead
// of in every unit that reads or writes JSON (they were a fifth of the compiled code, in
// up to forty copies). Calls the optimiser does not inline go to that one copy.
#include <nlohmann/json.hpp>

extern template class nlohmann::basic_json<>;
extern template class nlohmann::detail::serializer<nlohmann::json>;
extern template char* nlohmann::detail::to_chars<double>(char*, const char*, double);
extern template void nlohmann::detail::dtoa_impl::grisu2<double>(char*, int&, int&, double);
