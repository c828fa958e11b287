#include "items/visibility.h"

#include <string>

#include "state/flag_condition.h"
#include "state/flag_table.h"
#include "state/flags.h"

namespace tobira {

namespace {

struct IconRow {
  const char* field;  // the picture
  const char* op;     // its check, named like the close-up of that state
  int flag;           // hidden once this is set
};

constexpr IconRow kIconRows[ItemIcon::kPictures] = {
    {.field = "Icon1_1", .op = "ITEM1_1", .flag = kItem1SecondForm},     // item 1, first state
    {.field = "Icon1_2", .op = "ITEM1_2", .flag = kItem1ThirdForm},      // item 1, second state
    {.field = "Icon2_1", .op = "ITEM2_1", .flag = kItem2FirstChange},    // item 2, first state
    {.field = "Icon2_2", .op = "ITEM2_2", .flag = kItem2SecondChange},   // item 2, second state
    {.field = "Icon4_1", .op = "ITEM4_1", .flag = kItem4Complete},       // item 4, the single piece
    {.field = "Icon7_1", .op = "ITEM7_1", .flag = kItem7SecondForm},     // item 7, first state
    {.field = "Icon9_1", .op = "ITEM9_1", .flag = kItem9SecondForm},     // item 9, first state
    {.field = "Icon10_1", .op = "ITEM10_1", .flag = kItem10SecondForm},  // item 10, first state
};

struct SceneryRow {
  const char* op;
  FlagList all;  // the condition: every flag set
  bool show;     // what happens once it holds: shown (true) or hidden
};

constexpr SceneryRow kSceneryRows[ImageDel::kPictures] = {
    {.op = "Del1Kiva", .all = Flags(kItem2Taken), .show = false},            // item 2 taken
    {.op = "Del2Kiva", .all = Flags(kItem9UsedSecondPlace), .show = false},  // item 9 used at its second place
    {.op = "Del3Kiva", .all = Flags(kItem7UsedFirstPlace), .show = false},   // item 7 used at its first place
    {.op = "Del4Kiva",
     .all = Flags(kItem7UsedSecondPlace, kItem8Used),
     .show = false},  // items 7 and 8 used at the gate
    {.op = "Del5Kiva", .all = Flags(kItem7UsedSecondPlace), .show = true},
    {.op = "Del6Kiva", .all = Flags(kItem8Used), .show = true},
    {.op = "Del7Kiva", .all = Flags(kItem10UsedSecondPlace), .show = false},  // item 10 used at its second place
    {.op = "Del8Kiva", .all = Flags(kBoxSequencePlayed), .show = false},      // the box opened
    {.op = "Del9Kiva", .all = Flags(kItem10UsedFirstPlace), .show = false},   // item 10 used at its first place
};

// "item 7 used at its second place and item 8 used": what a row's flags mean, together.
std::string MeaningOfAll(const FlagList& all) {
  std::string out;
  for (std::uint8_t i = 0; i < all.count; ++i) out += (i == 0 ? "" : " and ") + std::string(FlagMeaning(all.index[i]));
  return out;
}

}  // namespace

void IconShowDel::IconSD(int n) {
  Item[static_cast<std::size_t>(n - 1)]->SetActive(Flag(kHeld + n) && !Flag(kUsedUp + n));
}

void IconShowDel::Update() {
  for (int n = 1; n <= 10; ++n) IconSD(n);
}

void ItemIcon::Check(int row) {
  if (Flag(kIconRows[row].flag)) Icon[static_cast<std::size_t>(row)]->SetActive(false);
}

void ItemIcon::Update() {
  for (int row = 0; row < kPictures; ++row) Check(row);
}

void ImageDel::Check(int row) {
  const SceneryRow& r = kSceneryRows[row];
  if (Holds({r.all, {}})) Kesi[static_cast<std::size_t>(row)]->SetActive(r.show);
}

void ImageDel::Update() {
  for (int row = 0; row < kPictures; ++row) Check(row);
}

void RegisterVisibilityTypes(host::Registry& r) {
  auto icons =
      r.Register<IconShowDel>(IconShowDel::kTypeName, "the item icons in the bar, shown while held and not used up");
  for (int n = 1; n <= 10; ++n)
    icons.field_fn<host::ObjRef>(
        "Item" + std::to_string(n), host::FieldKind::Object,
        [n](IconShowDel& c, const host::ObjRef& v) { c.Item[static_cast<std::size_t>(n - 1)] = v; },
        "the icon of item " + std::to_string(n) + " in its slot");
  icons.uses({"FlagManager"});

  auto states =
      r.Register<ItemIcon>(ItemIcon::kTypeName, "icon pictures of earlier item states, hidden once they change");
  for (int row = 0; row < ItemIcon::kPictures; ++row) {
    const IconRow& ir = kIconRows[row];
    states.field_fn<host::ObjRef>(
        ir.field, host::FieldKind::Object,
        [row](ItemIcon& c, const host::ObjRef& v) { c.Icon[static_cast<std::size_t>(row)] = v; },
        std::string("the icon picture hidden when: ") + std::string(FlagMeaning(ir.flag)));
    states.op_fn(
        ir.op, [row](ItemIcon& c) { c.Check(row); },
        std::string("hide ") + ir.field + " once flag " + std::to_string(ir.flag) + " is set");
  }
  states.uses({"FlagManager"});

  auto scenery =
      r.Register<ImageDel>(ImageDel::kTypeName, "pictures over the room views that follow the room's progress");
  for (int row = 0; row < ImageDel::kPictures; ++row) {
    const SceneryRow& sr = kSceneryRows[row];
    const std::string field = "Kesi" + std::to_string(row + 1);
    scenery.field_fn<host::ObjRef>(
        field, host::FieldKind::Object,
        [row](ImageDel& c, const host::ObjRef& v) { c.Kesi[static_cast<std::size_t>(row)] = v; },
        std::string(sr.show ? "a picture shown when: " : "a picture hidden when: ") + MeaningOfAll(sr.all));
    scenery.op_fn(
        sr.op, [row](ImageDel& c) { c.Check(row); }, (sr.show ? "show " : "hide ") + field + " once its flags are set");
  }
  scenery.uses({"FlagManager"});
}

}  // namespace tobira
