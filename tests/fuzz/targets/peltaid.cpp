// PeltaID.Dat: the provenance lines.
#include "project_targets.h"

using namespace tavel;

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz::freshFolder();
    fuzz::writeFile(folder, project::kProvenanceFileName, fuzz::bytesOf(data, size));
    // The same file is read twice: directly here, and through loadProvenance into the scratch
    // project.
    auto read = project::readProvenanceFile(folder);
    project::Project& p = fuzz::scratchProject(0);
    // The provenance is cleared first, so nothing from an earlier run's input is left in the
    // scratch project.
    p.provenance() = {};
    project::LoadWarnings warnings;
    (void)fuzz::projectFiles().loadProvenance(p, folder, &warnings);
    // The run ends when the read fails or finds no provenance; only a read that yields one goes on
    // to the round trip.
    if (!read.ok() || !*read)
        return 0;
    // The three lines as read are written back and read again the same.
    const project::Provenance first = **read;
    // The rewritten bytes are written to a folder from freshFolder and read back from there.
    const auto& rewritten = fuzz::freshFolder();
    fuzz::writeFile(rewritten, project::kProvenanceFileName,
                    project::ProjectFiles::provenanceFileBytes(first));
    auto again = project::readProvenanceFile(rewritten);
    FUZZ_CHECK(again.ok() && *again);
    // Only these three fields are compared, and each must match the first read.
    FUZZ_CHECK((*again)->softwareCode == first.softwareCode);
    FUZZ_CHECK((*again)->version == first.version);
    FUZZ_CHECK((*again)->identifier == first.identifier);
    return 0;
}
