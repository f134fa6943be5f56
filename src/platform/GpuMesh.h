#pragma once
#include "platform/Gl.h"

#include "platform/PrimitiveMesh.h"

namespace platform {

// A primitive's triangles uploaded once into a vertex array (position at location 0, normal at 1);
// drawn in copies whose per-copy attributes the caller points at while it is bound (MeshBatch).
class GpuMesh {
public:
    explicit GpuMesh(const PrimitiveMesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Bind() const { glBindVertexArray(vertexArray_); }
    void DrawInstances(GLsizei count) const;

private:
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace platform
