#include "game/scenes/city_layout.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/device/log.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Reads the fields of one section, saying once per bad field what was kept.
class SectionReader {
public:
    SectionReader(const Json& doc, const char* section, eng::Log& log) : section_(section), log_(log) {
        if (!doc.contains(section)) return;
        if (doc[section].is_object()) {
            json_ = &doc[section];
        } else {
            log_.error(std::string("City layout: \"") + section + "\" is not an object; its defaults are used");
        }
    }

    void number(const char* key, float& out, float min, float max) {
        const Json* v = field(key);
        if (!v) return;
        if (!v->is_number() || v->get<float>() < min || v->get<float>() > max)
            return refuse(key, "a number from " + std::to_string(min) + " to " + std::to_string(max));
        out = v->get<float>();
    }
    void integer(const char* key, int& out, int min, int max) {
        const Json* v = field(key);
        if (!v) return;
        if (!v->is_number_integer() || v->get<int>() < min || v->get<int>() > max)
            return refuse(key, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        out = v->get<int>();
    }
    void flag(const char* key, bool& out) {
        const Json* v = field(key);
        if (!v) return;
        if (!v->is_boolean()) return refuse(key, "true or false");
        out = v->get<bool>();
    }
    void color(const char* key, eng::Color& out) {
        const Json* v = field(key);
        if (!v) return;
        if (!readColor(*v, out)) refuse(key, "[r, g, b] with channels from 0 to 1");
    }
    void colors(const char* key, std::vector<eng::Color>& out) {
        const Json* v = field(key);
        if (!v) return;
        std::vector<eng::Color> read;
        if (v->is_array())
            for (const Json& c : *v)
                if (eng::Color one; readColor(c, one)) read.push_back(one);
        if (read.empty() || read.size() != v->size()) return refuse(key, "a list of [r, g, b] colours");
        out = std::move(read);
    }
    /// A range [low, high] with min <= low <= high <= max.
    void range(const char* key, std::array<float, 2>& out, float min, float max) {
        const Json* v = field(key);
        if (!v) return;
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
            (*v)[0].get<float>() < min || (*v)[0].get<float>() > (*v)[1].get<float>() || (*v)[1].get<float>() > max)
            return refuse(key, "[low, high] within " + std::to_string(min) + " to " + std::to_string(max));
        out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    }
    /// A block of the grid, [bx, bz] with 0 <= bx < blocks[0] and 0 <= bz < blocks[1].
    void block(const char* key, std::array<int, 2>& out, const std::array<int, 2>& blocks) {
        const Json* v = field(key);
        if (!v) return;
        const auto within = [&](std::size_t axis) {
            return (*v)[axis].is_number_integer() && (*v)[axis].get<int>() >= 0 && (*v)[axis].get<int>() < blocks[axis];
        };
        if (!v->is_array() || v->size() != 2 || !within(0) || !within(1))
            return refuse(key, "[bx, bz] of a block from [0, 0] to [" + std::to_string(blocks[0] - 1) + ", " +
                                   std::to_string(blocks[1] - 1) + "]");
        out = {(*v)[0].get<int>(), (*v)[1].get<int>()};
    }
    void point(const char* key, eng::Vec3& out) {
        const Json* v = field(key);
        if (!v) return;
        if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() || !(*v)[2].is_number())
            return refuse(key, "[x, y, z]");
        out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
    }
    const Json* json() const { return json_; }

private:
    const Json* field(const char* key) const { return json_ && json_->contains(key) ? &(*json_)[key] : nullptr; }
    static bool readColor(const Json& v, eng::Color& out) {
        if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number() || v[i].get<float>() < 0 || v[i].get<float>() > 1) return false;
            channels[i] = v[i].get<float>();
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    void refuse(const char* key, const std::string& expected) {
        log_.error(std::string("City layout: ") + section_ + "." + key + " should be " + expected +
                   "; the default is kept");
    }

    const Json* json_ = nullptr;
    const char* section_;
    eng::Log& log_;
};

// The wall must stand outside the streets, with room for a car between them.
void fitGroundToStreets(CityLayout& city, eng::Log& log) {
    constexpr float kVerge = 10;
    const float widest = std::max(city.streetsHalfWidth(0), city.streetsHalfWidth(1));
    const float needed = 2 * (widest + kVerge + city.edge.wallInset);
    if (city.ground.size >= needed) return;
    log.error("City layout: ground.size " + std::to_string(city.ground.size) +
              " leaves no room for the wall round the streets; it is widened to " + std::to_string(needed));
    city.ground.size = needed;
}

}  // namespace

float CityLayout::streetCentre(int axis, int index) const {
    const float pitch = streets.blockSize + streets.streetWidth;
    return (static_cast<float>(index) - static_cast<float>(streets.blocks[axis]) / 2) * pitch;
}

eng::Vec3 CityLayout::blockCorner(int bx, int bz) const {
    const float halfStreet = streets.streetWidth / 2;
    return {streetCentre(0, bx) + halfStreet, 0, streetCentre(1, bz) + halfStreet};
}

float CityLayout::streetsHalfWidth(int axis) const {
    return streetCentre(axis, streets.blocks[axis]) + streets.streetWidth / 2;
}

CityLayout readCityLayout(std::string_view json, eng::Log& log) {
    CityLayout city;
    const Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log.error("City layout: the data is not a JSON object; the gameplay scene gets a plain default city");
        return city;
    }

    SectionReader ground(doc, "ground", log);
    ground.number("size", city.ground.size, 50, 5000);
    ground.color("color", city.ground.color);

    SectionReader streets(doc, "streets", log);
    streets.integer("blocks_x", city.streets.blocks[0], 1, 20);
    streets.integer("blocks_z", city.streets.blocks[1], 1, 20);
    streets.number("block_size", city.streets.blockSize, 10, 500);
    streets.number("street_width", city.streets.streetWidth, 4, 100);
    streets.number("sidewalk_width", city.streets.sidewalkWidth, 0, city.streets.blockSize / 4);
    streets.color("tarmac", city.streets.tarmac);
    streets.color("sidewalk", city.streets.sidewalk);

    SectionReader buildings(doc, "buildings", log);
    buildings.integer("lots", city.buildings.lots, 1, 6);
    buildings.number("margin", city.buildings.margin, 0, 50);
    buildings.number("chance", city.buildings.chance, 0, 1);
    buildings.range("height", city.buildings.height, 1, 400);
    buildings.colors("colors", city.buildings.colors);

    SectionReader furniture(doc, "furniture", log);
    furniture.number("lamp_spacing", city.furniture.lampSpacing, 0, 1000);
    furniture.flag("corner_trees", city.furniture.cornerTrees);

    SectionReader plaza(doc, "plaza", log);
    plaza.block("block", city.plaza.block, city.streets.blocks);
    plaza.color("paving", city.plaza.paving);
    plaza.integer("crates", city.plaza.crates, 0, 50);
    plaza.number("crate_interval", city.plaza.crateInterval, 0, 3600);
    plaza.integer("crate_radius", city.plaza.crateRadius, 0, 100);

    SectionReader traffic(doc, "traffic", log);
    traffic.integer("cars", city.traffic.cars, 0, 2000);
    traffic.number("gap", city.traffic.gap, 1, 100);
    traffic.colors("colors", city.traffic.colors);
    if (traffic.json() && traffic.json()->contains("lanes"))
        city.traffic.lanes = plat::readTrafficLanes(traffic.json()->dump(), log);

    SectionReader edge(doc, "edge", log);
    edge.number("wall_inset", city.edge.wallInset, 0, 200);
    edge.number("wall_height", city.edge.wallHeight, 0.2f, 50);
    edge.color("wall_color", city.edge.wallColor);
    edge.color("water_color", city.edge.waterColor);
    edge.integer("groves", city.edge.groves, 0, 200);
    edge.number("fail_margin", city.edge.failMargin, 0, 500);
    edge.number("ceiling", city.edge.ceiling, 50, 5000);
    fitGroundToStreets(city, log);

    SectionReader player(doc, "player", log);
    player.point("start", city.playerStart);
    player.number("heading", city.playerHeading, -360, 360);
    return city;
}

}  // namespace game
