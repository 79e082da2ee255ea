#include "content/templates/AimLine.h"

#include "engine/render/ShapeRenderer.h"

namespace content {

engine::Node* BuildAimPlateTemplate(engine::Node* parent) {
    engine::Node* plate = parent->CreateChild("AimPlate");
    plate->SetActive(false);
    // Shapes lie in their node's xy plane: turning the strip a quarter about
    // x lays its y along the plate's z, and its face into the plate's xz plane.
    engine::Node* strip = plate->CreateChild("Strip");
    strip->SetLocalEulerAngles({90, 0, 0});
    auto* s = strip->AddComponent<engine::ShapeRenderer>();
    s->SetRect({8.0f, 10.0f});
    s->SetColor(engine::Color(1, 1, 1, 0.9f));
    return plate;
}

}  // namespace content
