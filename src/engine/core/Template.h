#pragma once
// An immutable recipe for an object tree, built by the content layer from designer data.
// Instantiate builds a fresh tree from it; pools key on the template's identity.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

class Template {
public:
    // The builder fills the root (components, children). It runs while the root is inactive,
    // so creation steps run only once the finished tree is activated.
    using Builder = std::function<void(GameObject& root)>;

    Template(std::string name, Builder build, bool activeOnCreate = true);

    const std::string& Name() const { return name; }
    uint64_t Id() const { return id; }
    bool ActiveOnCreate() const { return activeOnCreate; }
    void Build(GameObject& root) const { build(root); }

private:
    std::string name;
    Builder build;
    bool activeOnCreate;
    uint64_t id;
};

using TemplatePtr = std::shared_ptr<const Template>;

TemplatePtr MakeTemplate(std::string name, Template::Builder build, bool activeOnCreate = true);

} // namespace engine
