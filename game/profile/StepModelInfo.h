// StepModelInfo: one set of step skins. Each variant is a mesh and a texture (set by the
// scene builder, by variant index); the owned flags are stored under "AllStepModelInfoKey"
// as "1/0/0/0/0/0". At creation the set reads the flags, repairs a text of the wrong length
// (or a damaged one) and stores it again, collects the owned variants in the order they
// became owned, and marks each owned variant in the collection screen's step-skin list.
//
// The steps are drawn in the owned variant at `indexID`; each colour point moves on to the
// next owned variant (ChangeModel), wrapping round, so with one owned variant the look
// never changes. A run starts again at the first owned variant (Init).
//
// Creation order: StairModelItemList must be created before the sets, so that its Instance
// exists when a set marks its owned variants.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

class StepModelInfo : public engine::Component {
public:
    BALLHOP_COMPONENT(StepModelInfo)

    // ---- scene values -----------------------------------------------------------------
    std::vector<engine::MeshPtr> meshFilterList;  // every variant, by variant index
    std::vector<engine::TexturePtr> textureList;  // parallel to meshFilterList

    // ---- state ------------------------------------------------------------------------
    int indexID = 0;                     // position of the current variant among the owned
    std::vector<int> stepModelInfoList;  // owned flag per variant index (1 owned)
    std::vector<engine::MeshPtr> p_MeshFilterList;  // owned variants, in the order owned
    std::vector<engine::TexturePtr> p_TextureList;  // parallel to p_MeshFilterList
    std::string allStepModelInfoStr;                // ownership text last read or written

    void Awake() override;

    // The current variant's mesh and texture; null only when the set has no variants.
    engine::MeshPtr GetMesh() const;
    engine::TexturePtr GetTexture() const;

    // The next owned variant (a colour point).
    void ChangeModel();
    // Back to the first owned variant (each run start).
    void Init();

    // Reads, repairs and stores the ownership text, fills the owned lists and marks the
    // owned variants in the step-skin list.
    void GetPlayerStepListInfo();
    static std::vector<int> ReadStepModelInfo(const std::string& text);
    static std::string WriteStepModelInfo(const std::vector<int>& list);

    // Grants variant `id`: flag set, appended to the owned lists, text stored. Granting a
    // variant already owned (or one that does not exist) changes nothing.
    void GetStepModelByID(int id);
    bool IsGetModelByID(int id) const;

private:
    void AppendOwned(int id);
    void StoreText();
};
