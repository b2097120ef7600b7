#include "platform/scenedata/SceneData.h"

#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/HostSystem.h"
#include "platform/scenedata/DataFileLimits.h"
#include "platform/scenedata/internal/Entries.h"
#include "platform/scenedata/internal/SceneDataReader.h"


namespace holdout {

SceneData::Result SceneData::load(const std::filesystem::path& file, const TemplateLibrary& templates) {
    const auto refused = [&file](std::string what) {
        Result r;
        r.error.file = file.string();
        r.error.what = std::move(what);
        return r;
    };
    // A file on disk says first why it cannot be read; a phone's package is read by the host only.
    if (!hostSystem().packagedAssets() || file.is_absolute()) {
        if (std::optional<std::string> problem = Files::readProblem(file)) return refused(std::move(*problem));
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        if (!ec && size > datafile::kMaxBytes)
            return refused("the file is too large (" + std::to_string(size) + " bytes; a data file holds at most " +
                           std::to_string(datafile::kMaxBytes) + ")");
    }
    // Never more than the cap is read, whatever the file's size says (it may grow while read); the
    // host reads in pieces, so a small file costs no buffer of the cap's size.
    std::optional<std::string> text = hostSystem().readFileUpTo(file, datafile::kMaxBytes + 1);
    if (!text) return refused("cannot be read");
    if (text->size() > datafile::kMaxBytes)
        return refused("the file is too large (more than " + std::to_string(datafile::kMaxBytes) +
                       " bytes; a data file holds at most that)");
    return parse(*text, file.string(), templates);
}

SceneData::Result SceneData::parse(std::string_view text, std::string fileName, const TemplateLibrary& templates) {
    Result r;
    auto entries = std::make_shared<Entries>();
    if (scenedata::readSceneData(text, templates, *entries, r.error))
        r.data = SceneData(std::move(entries));
    else
        r.error.file = std::move(fileName);
    return r;
}

size_t SceneData::entryCount() const { return entries_->list.size(); }

void SceneData::build(Engine& engine) const {
    const auto& list = entries_->list;
    std::vector<SceneObject*> made(list.size(), nullptr);
    for (size_t i = 0; i < list.size(); ++i) {
        const scenedata::Entry& e = list[i];
        TemplateValues values = e.values;
        for (const auto& [key, index] : e.references) values.setObject(key, made[static_cast<size_t>(index)]);
        if (!e.kind->makeObject) {
            e.kind->applySetting(engine, values);
            continue;
        }
        SceneObject& o = e.kind->makeObject(engine, values);
        if (!e.name.empty()) o.setName(e.name);
        // Placement in the file is relative to the parent, so the local values are kept.
        if (e.parent >= 0) o.setParent(made[static_cast<size_t>(e.parent)], false);
        if (e.tag) o.setTag(*e.tag);
        if (e.layer) o.setLayer(*e.layer);
        if (e.position) o.transform().setLocalPosition(*e.position);
        if (e.rotation) o.transform().setLocalAngles(*e.rotation);
        if (e.scale) o.transform().setLocalScale(*e.scale);
        if (e.active) o.setActive(*e.active);
        made[i] = &o;
    }
}

} // namespace holdout
