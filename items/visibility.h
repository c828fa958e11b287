// Pictures that follow the flags every frame, so that no rule touches them: item icons in
// their slots (IconShowDel), icon pictures of earlier item states (ItemIcon) and pictures
// laid over the room views (ImageDel). Each check allocates nothing.
#pragma once

#include <array>

#include "host/component.h"
#include "host/registry.h"
#include "host/scene_object.h"

namespace tobira {

// Icon of item N shown exactly while the item is held and not used up, in both directions.
class IconShowDel : public host::Component {
 public:
  static constexpr const char* kTypeName = "IconShowDel";
  std::array<host::ObjRef, 10> Item;  // Item1..Item10

  void Update() override;
  void IconSD(int n);  // Icon1SD..Icon10SD
};

// An earlier-state picture of an icon hidden once the later state's flag is set; never shown again.
class ItemIcon : public host::Component {
 public:
  static constexpr const char* kTypeName = "ItemIcon";
  static constexpr int kPictures = 8;
  std::array<host::ObjRef, kPictures> Icon;  // Icon1_1, Icon1_2, ... in the order of the table

  void Update() override;
  void Check(int row);
};

// Pictures over the room views, hidden (or, for Kesi5 and Kesi6, shown) once their flags hold.
class ImageDel : public host::Component {
 public:
  static constexpr const char* kTypeName = "ImageDel";
  static constexpr int kPictures = 9;
  std::array<host::ObjRef, kPictures> Kesi;  // Kesi1..Kesi9

  void Update() override;
  void Check(int row);  // Del1Kiva..Del9Kiva
};

void RegisterVisibilityTypes(host::Registry& r);

}  // namespace tobira
