#pragma once
// The rows of a print-log query; the array owns them.

#include "printing/jobs/PrintLogRow.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace morvak {

class PrintLogArray {
public:
    PrintLogArray() = default;
    virtual ~PrintLogArray() = default;
    PrintLogArray(const PrintLogArray&) = delete;
    PrintLogArray& operator=(const PrintLogArray&) = delete;

    // Deletes every row.
    void Clear() { rows_.clear(); }
    void Add(std::unique_ptr<PrintLogRow> row) { rows_.push_back(std::move(row)); }

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const PrintLogRow& operator[](std::size_t i) const { return *rows_[i]; }

private:
    std::vector<std::unique_ptr<PrintLogRow>> rows_;
};

}  // namespace morvak
