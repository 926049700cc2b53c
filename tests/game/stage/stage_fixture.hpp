// Small stage maps written into a test's folder: a 6 x 4 map of 32-pixel tiles over one image-collection
// tileset (a full tile, a half-high step and a 1-in-1 slope), with the objects and properties a test gives.
#pragma once
#include <string>

#include "../../support/temp_dir.hpp"

namespace stage_test {

inline const char* kGuid = "6b0f3c1e-52a4-4d8e-9a61-2f7c8e1d4b90";

inline std::string MapProps(const std::string& type = "EasyLoading", const std::string& extra = "") {
    return R"([{"name": "_stageType", "type": "string", "value": ")" + type +
           R"("}, {"name": "_id", "type": "string", "value": ")" + kGuid + "\"}" + extra + "]";
}

inline std::string PlayerStart(int id = 1) {
    return R"({"id": )" + std::to_string(id) +
           R"(, "name": "Start", "type": "PlayerStart", "x": 48, "y": 64, "point": true, "width": 0, "height": 0})";
}

// `objects` are written after the player start (id 1) unless `withStart` is false.
inline std::string StageMap(const std::string& objects = "", const std::string& props = MapProps(),
                            const std::string& groundProps = R"([{"name": "type", "type": "string", "value": "Dust"}])",
                            const std::string& data = "0,0,0,0,0,0, 0,0,0,0,0,0, 0,0,2,0,3,0, 1,1,1,1,1,1",
                            bool withStart = true) {
    std::string all = withStart ? PlayerStart() : "";
    if (!objects.empty()) all += (all.empty() ? "" : ", ") + objects;
    return R"({"type": "map", "version": "1.8", "orientation": "orthogonal", "infinite": false, "width": 6,
      "height": 4, "tilewidth": 32, "tileheight": 32, "backgroundcolor": "#ff204060", "properties": )" +
           props + R"(, "tilesets": [{"firstgid": 1, "source": "ground.tsj"}],
      "layers": [{"id": 1, "name": "Ground", "type": "tilelayer", "width": 6, "height": 4, "data": [)" +
           data + R"(], "properties": )" + groundProps + R"(},
                 {"id": 2, "name": "Objects", "type": "objectgroup", "objects": [)" +
           all + "]}]}";
}

inline void WriteTileset(const support::TempDir& dir, const std::string& sub = "") {
    dir.Write(sub + "ground.tsj", R"({"type": "tileset", "name": "ground", "tilewidth": 32, "tileheight": 32,
      "tilecount": 3, "columns": 0, "tiles": [
        {"id": 0, "image": "full.svg", "imagewidth": 32, "imageheight": 32},
        {"id": 1, "image": "step.svg", "imagewidth": 32, "imageheight": 32, "objectgroup": {"type": "objectgroup",
          "objects": [{"id": 1, "x": 0, "y": 16, "width": 32, "height": 16}]}},
        {"id": 2, "image": "slope.svg", "imagewidth": 32, "imageheight": 32, "objectgroup": {"type": "objectgroup",
          "objects": [{"id": 1, "x": 0, "y": 0, "polygon": [{"x": 0, "y": 32}, {"x": 32, "y": 0}, {"x": 32, "y": 32}]}]}}]})");
}

}  // namespace stage_test
