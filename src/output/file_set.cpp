#include "output/file_set.h"

#include <memory>

#include "core/parallel_work.h"
#include "output/named_file.h"

namespace geocalc {

void writeFileSet(const std::vector<std::string>& paths,
                  const std::function<void(std::size_t, ReplacingFile&)>& write, FileOps& ops) {
    // Until commit() each file is a temporary one beside its destination:
    // should any fail, the others are removed as they go.
    std::vector<std::unique_ptr<ReplacingFile>> files(paths.size());
    inParallel(paths.size(), [&](std::size_t k) {
        namingTheFile(paths[k], [&] {
            files[k] = std::make_unique<ReplacingFile>(paths[k], ops);
            write(k, *files[k]);
            files[k]->finishWriting();
        });
    });
    for (std::size_t k = 0; k < paths.size(); ++k)
        namingTheFile(paths[k], [&] { files[k]->commit(); });
}

}  // namespace geocalc
