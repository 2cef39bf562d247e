/*
 * Every caller gets the same function-local context, built at first call.
 */
#include "files/files_context.h"

TFilesContext& FilesContext()
{
    static TFilesContext context;
    return context;
}
