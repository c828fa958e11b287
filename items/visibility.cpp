#include "items/visibility.h"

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
    {.field = "Icon1_1", .op = "ITEM1_1", .flag = 79},    // item 1, first state
    {.field = "Icon1_2", .op = "ITEM1_2", .flag = 80},    // item 1, second state
    {.field = "Icon2_1", .op = "ITEM2_1", .flag = 82},    // item 2, first state
    {.field = "Icon2_2", .op = "ITEM2_2", .flag = 104},   // item 2, second state
    {.field = "Icon4_1", .op = "ITEM4_1", .flag = 107},   // item 4, the single piece
    {.field = "Icon7_1", .op = "ITEM7_1", .flag = 89},    // item 7, first state
    {.field = "Icon9_1", .op = "ITEM9_1", .flag = 92},    // item 9, first state
    {.field = "Icon10_1", .op = "ITEM10_1", .flag = 94},  // item 10, first state
};

struct SceneryRow {
  const char* op;
  FlagList all;  // the condition: every flag set
  bool show;     // what happens once it holds: shown (true) or hidden
};

constexpr SceneryRow kSceneryRows[ImageDel::kPictures] = {
    {.op = "Del1Kiva", .all = Flags(81), .show = false},        // item 2 taken
    {.op = "Del2Kiva", .all = Flags(112), .show = false},       // item 9 used at its second place
    {.op = "Del3Kiva", .all = Flags(118), .show = false},       // item 7 used at its first place
    {.op = "Del4Kiva", .all = Flags(119, 120), .show = false},  // items 7 and 8 used at the gate
    {.op = "Del5Kiva", .all = Flags(119), .show = true},       {.op = "Del6Kiva", .all = Flags(120), .show = true},
    {.op = "Del7Kiva", .all = Flags(123), .show = false},  // item 10 used at its second place
    {.op = "Del8Kiva", .all = Flags(124), .show = false},  // the box opened
    {.op = "Del9Kiva", .all = Flags(122), .show = false},  // item 10 used at its first place
};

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
  auto icons = r.Register<IconShowDel>(IconShowDel::kTypeName);
  for (int n = 1; n <= 10; ++n)
    icons.field_fn<host::ObjRef>(
        "Item" + std::to_string(n), host::FieldKind::Object,
        [n](IconShowDel& c, const host::ObjRef& v) { c.Item[static_cast<std::size_t>(n - 1)] = v; });
  icons.uses({"FlagManager"});

  auto states = r.Register<ItemIcon>(ItemIcon::kTypeName);
  for (int row = 0; row < ItemIcon::kPictures; ++row) {
    const IconRow& ir = kIconRows[row];
    states.field_fn<host::ObjRef>(ir.field, host::FieldKind::Object, [row](ItemIcon& c, const host::ObjRef& v) {
      c.Icon[static_cast<std::size_t>(row)] = v;
    });
    states.op_fn(
        ir.op, [row](ItemIcon& c) { c.Check(row); },
        std::string("hide ") + ir.field + " once flag " + std::to_string(ir.flag) + " is set");
  }
  states.uses({"FlagManager"});

  auto scenery = r.Register<ImageDel>(ImageDel::kTypeName);
  for (int row = 0; row < ImageDel::kPictures; ++row) {
    const SceneryRow& sr = kSceneryRows[row];
    const std::string field = "Kesi" + std::to_string(row + 1);
    scenery.field_fn<host::ObjRef>(field, host::FieldKind::Object, [row](ImageDel& c, const host::ObjRef& v) {
      c.Kesi[static_cast<std::size_t>(row)] = v;
    });
    scenery.op_fn(
        sr.op, [row](ImageDel& c) { c.Check(row); }, (sr.show ? "show " : "hide ") + field + " once its flags are set");
  }
  scenery.uses({"FlagManager"});
}

}  // namespace tobira
