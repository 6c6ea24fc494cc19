/*
 * Creates templates and numbers them from 1 in order of construction; a copy keeps its source's
 * id.
 */
#include "engine/core/Template.h"

namespace engine {
namespace {
// Not atomic: templates must be constructed on one thread at a time.
uint64_t g_nextTemplateId = 1;
}

Template::Template(std::string n, Builder b, bool active)
    : name(std::move(n)), build(std::move(b)), activeOnCreate(active), id(g_nextTemplateId++) {}

TemplatePtr MakeTemplate(std::string name, Template::Builder build, bool activeOnCreate) {
    return std::make_shared<const Template>(std::move(name), std::move(build), activeOnCreate);
}

} // namespace engine
