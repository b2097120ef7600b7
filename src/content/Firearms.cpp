/*
 * Describes the values a gun may take and builds the gun from them. firearmTemplates() ties each
 * template name to a gun kind; when a template is made, makeFirearm() creates the object and its
 * model, adds the Weapon, has tune() copy the values in, and then points the weapon at the model's
 * parts. The parameter names declared here and those tune() reads are tied by spelling alone, so a
 * rename or a new value must be made in both places.
 */
#include "content/Firearms.h"

#include "content/GunModels.h"
#include "content/Props.h"
#include "platform/core/Engine.h"
#include "platform/scenedata/TemplateLibrary.h"
#include "weapons/Weapon.h"

#include <string>
#include <vector>

namespace holdout {
namespace {

// For values with no sensible default: the file must give them, and they must lie between the two
// limits. `whole` also rules out fractions, as for rounds in a magazine.
Parameter requiredNumber(std::string name, float least, float most, bool whole = false) {
    Parameter p = param::required(std::move(name), ValueType::Number);
    p.least = least;
    p.most = most;
    p.whole = whole;
    return p;
}

// What a designer tunes; the defaults are a fresh weapon's.
std::vector<Parameter> firearmParameters() {
    // Defaults are read from a default-made Weapon, so changing one in that class also changes
    // what a file that omits the value gets.
    const Weapon fresh;
    return {
        requiredNumber("damage", 0.f, 10000.f),
        requiredNumber("rateOfFire", 0.1f, 50.f),
        param::flag("semiAutomatic", fresh.autoFire == Auto::Semi),
        param::count("burstRate", fresh.burstRate, 1, 10000),
        param::number("burstPause", fresh.burstPause, 0.f, 10.f),
        requiredNumber("magazine", 1.f, 500.f, true),
        requiredNumber("carry", 0.f, 9999.f, true),
        param::count("pellets", fresh.shotPerRound, 1, 32),
        param::number("accuracy", fresh.accuracy, 0.f, 100.f),
        param::number("accuracyDropPerShot", fresh.accuracyDropPerShot, 0.f, 100.f),
        param::number("accuracyRecoverRate", fresh.accuracyRecoverRate, 0.f, 100.f),
        param::number("reloadTime", fresh.reloadTime, 0.f, 30.f),
        param::flag("reloadOneByOne", fresh.reloadonebyone),
        param::number("range", fresh.range, 1.f, 100000.f),
        param::number("power", fresh.power, 0.f, 100000.f),
        param::vector2("recoilKickBack", {fresh.recoilKickBackMin, fresh.recoilKickBackMax}, 0.f, 1.f),
        param::vector2("recoilRotation", {fresh.recoilRotationMin, fresh.recoilRotationMax}, 0.f, 45.f),
        param::number("recoilRecoveryRate", fresh.recoilRecoveryRate, 0.f, 1000.f),
        param::number("shellSpitForce", fresh.shellSpitForce, 0.f, 10.f),
    };
}

void tune(Weapon& w, const TemplateValues& v) {
    // Fixed for all four guns and not open to the file.
    w.type = WeaponType::Raycast;
    w.damage = v.number("damage");
    w.rateOfFire = v.number("rateOfFire");
    // The file holds a yes or no, so just these two firing modes can be chosen from it.
    w.autoFire = v.flag("semiAutomatic") ? Auto::Semi : Auto::Full;
    w.burstRate = static_cast<int>(v.number("burstRate"));
    w.burstPause = v.number("burstPause");
    // The cast loses nothing, because "magazine" is declared whole, with a least value of 1.
    w.ammoCapacity = static_cast<int>(v.number("magazine"));
    // Reads the capacity set just above, so it must stay after it: a magazine of 30 starts with 30
    // rounds loaded.
    w.currentAmmo = w.ammoCapacity; // a day starts with a full magazine
    w.ammoCarryCapacity = static_cast<int>(v.number("carry"));
    w.shotPerRound = static_cast<int>(v.number("pellets"));
    w.accuracy = v.number("accuracy");
    w.accuracyDropPerShot = v.number("accuracyDropPerShot");
    w.accuracyRecoverRate = v.number("accuracyRecoverRate");
    w.reloadTime = v.number("reloadTime");
    w.reloadonebyone = v.flag("reloadOneByOne");
    w.range = v.number("range");
    w.power = v.number("power");
    // A pair holds the low end in x and the high end in y, the order in which firearmParameters()
    // lists the defaults.
    const vec2 kick = v.vector2("recoilKickBack");
    const vec2 climb = v.vector2("recoilRotation");
    w.recoilKickBackMin = kick.x;
    w.recoilKickBackMax = kick.y;
    w.recoilRotationMin = climb.x;
    w.recoilRotationMax = climb.y;
    w.recoilRecoveryRate = v.number("recoilRecoveryRate");
    w.shellSpitForce = v.number("shellSpitForce");
}

SceneObject& makeFirearm(Engine& engine, const TemplateValues& v, const char* name, GunKind kind) {
    SceneObject& gun = engine.createObject(name);
    // The model comes first because the weapon's references below are taken from the parts it
    // returns.
    const GunModel model = buildGunModel(engine, gun, kind);
    auto& w = gun.addComponent<Weapon>();
    tune(w, v);
    // Follows from the kind, not the file: the pistol is the one secondary weapon.
    w.Secondaryweapon = kind == GunKind::Pistol;
    w.weaponModel = ObjectRef(model.model);
    w.muzzleEffects = {ObjectRef(model.muzzleFlash)};
    w.muzzleEffectsPosition = ObjectRef(model.muzzle);
    w.spitShells = true;
    w.shell = ObjectRef(model.shell);
    w.shellSpitPosition = ObjectRef(model.shellPort);
    w.hitEffects = {ObjectRef(model.hitPuff)};
    w.fleshHitEffect = ObjectRef(model.fleshSpray);
    // Cars take metal holes; everything else the default ring.
    w.bhSystem = BulletHoleSystem::Tag;
    // The group and the pool name below are single entries in two lists, at the same position. A
    // second tag needs an entry in both.
    w.bulletHoleGroups = {SmartBulletHoleGroup(props::kMetalTag, nullptr, nullptr, {})};
    w.bulletHolePoolNames = {kMetalBulletHolePool};
    // Names no pool itself; the empty reference keeps the place that the name below goes with.
    w.defaultBulletHoles = {Ref<BulletHolePool>()};
    w.defaultBulletHolePoolNames = {kBulletHolePool};
    return gun;
}

} // namespace

std::shared_ptr<const TemplateLibrary> firearmTemplates() {
    auto library = std::make_shared<TemplateLibrary>();
    const struct {
        const char* templateName;
        GunKind kind;
    } guns[] = {{"rifle", GunKind::Rifle}, {"shotgun", GunKind::Shotgun}, {"sniper rifle", GunKind::SniperRifle},
                {"pistol", GunKind::Pistol}};
    for (const auto& g : guns) {
        // The kind's number is the index, so GunKind must keep the order of kFirearmNames;
        // otherwise a gun is built under another's name.
        const char* name = kFirearmNames[static_cast<int>(g.kind)];
        // Copied so that the maker below can hold it by value. The library outlives this function,
        // while the table and `g` do not; `name` is only a pointer, but to a literal that lasts
        // for the whole program.
        const GunKind kind = g.kind;
        library->addObject(g.templateName, firearmParameters(),
                           [name, kind](Engine& engine, const TemplateValues& v) -> SceneObject& {
                               return makeFirearm(engine, v, name, kind);
                           });
        // One tuning per gun: a second would silently win over the first.
        library->setCountLimits(g.templateName, 0, 1);
    }
    return library;
}

} // namespace holdout
