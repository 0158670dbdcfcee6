#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/device/paths.h"
#include "support/temp_dir.h"

namespace bench {

/// The packaged folder as it ships, but with `cars` traffic cars in the city (its data file's count).
struct CityWithCars {
    static constexpr const char* kCityFile = "city/vorn_gameplay_city.json";
    test::TempDir dir;

    explicit CityWithCars(int cars) {
        namespace fs = std::filesystem;
        fs::copy(eng::Paths::defaultPackaged(), dir.path(), fs::copy_options::recursive);
        std::ifstream in(dir / kCityFile);
        std::stringstream text;
        text << in.rdbuf();
        std::string city = text.str();
        const std::string key = "\"cars\": ";
        const std::size_t at = city.find(key);
        if (at == std::string::npos) return;
        const std::size_t from = at + key.size();
        city.replace(from, city.find(',', from) - from, std::to_string(cars));
        std::ofstream(dir / kCityFile, std::ios::trunc) << city;
    }
};

}  // namespace bench
