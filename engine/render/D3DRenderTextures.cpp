// The renderer's texture operations: loading, binding by name and releasing through the
// texture table; a texture that goes away takes stage 0's cached id with it.
#include <initializer_list>

#include "engine/render/D3DRender.h"
#include "engine/shell/DebugLog.h"

int CD3DRender::SetTextureByName(const char* name, int blend)
{
    // Binds to stage 0 only.
    return SetTextureById(textureManager.FindByName(name), blend, 0);
}

int CD3DRender::LoadTexture(const char* name, int mipLevels)
{
    if (!name)
        return -1;
    // A name already loaded shares its entry and gains a reference, so each LoadTexture needs its
    // own release.
    const int shared = textureManager.FindByName(name);
    if (shared >= 0) {
        textureManager.AddReference(shared);
        return shared;
    }
    // The managed pool keeps the texture across a device reset.
    const int id = textureManager.Load(device, name, mipLevels, D3DPOOL_MANAGED);
    if (id == -1)
        DebugOutStr("Load texture failed: %s", name);
    return id;
}

void CD3DRender::ReleaseAllTextures()
{
    textureManager.ReleaseAll();
    // The table may have freed the slot that stage 0 holds, so an id cached for that slot must no
    // longer skip the next bind.
    ForgetReleasedTextures();
}

void CD3DRender::ReleaseTexture(int id)
{
    textureManager.ReleaseById(id);
    // A release that only drops one reference leaves the slot alive, so Get still finds it and the
    // cached id stays.
    ForgetReleasedTextures();
}

void CD3DRender::ReleaseTextureByName(const char* name)
{
    textureManager.ReleaseByName(name);
    ForgetReleasedTextures();
}

IDirect3DTexture9* CD3DRender::GetTexture(int id) { return textureManager.Get(id); }

IDirect3DTexture9* CD3DRender::GetTextureByName(const char* name) { return textureManager.GetByName(name); }

const char* CD3DRender::GetTextureName(int id) { return textureManager.GetName(id); }

const char* CD3DRender::GetTextureNameOf(IDirect3DTexture9* texture) { return textureManager.GetNameOf(texture); }

void CD3DRender::ReplaceTexture(const char* name, IDirect3DTexture9* texture)
{
    // The id is looked up before the replacement, because the id is what the cache holds.
    const int id = textureManager.FindByName(name);
    textureManager.ReplaceByName(name, texture);
    ForgetTextureId(id);
}

void CD3DRender::ForgetTextureId(int id)
{
    if (id < 0)
        return;
    // The saved copy is cleared as well, so that RestoreState does not bring back a stale id.
    for (int* cached : {&textureId, &savedTextureId})
        if (*cached == id)
            *cached = TEXTURE_ID_UNKNOWN;
}

void CD3DRender::ForgetReleasedTextures()
{
    // Get returning null marks a slot the table has freed.
    for (const int id : {textureId, savedTextureId})
        if (id >= 0 && !textureManager.Get(id))
            ForgetTextureId(id);
}
