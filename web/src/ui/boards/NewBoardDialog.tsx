// Picks a template for a new board in the given workstream (or none).
import { KanbanSquare } from 'lucide-react';
import { addBoard } from '../../core/operations/boards';
import { store } from '../../core/store/store';
import { BOARD_TEMPLATES } from '../../core/templates/templates';
import { Modal } from '../kit/Modal';
import './NewBoardDialog.css';

const close = () => store.set({ newBoardFor: null });

export function NewBoardDialog({ workstreamId }: { workstreamId: string | null }) {
  const create = (templateId: string) => {
    const boardId = addBoard(templateId, { workstreamId });
    close();
    store.navigate({ page: 'board', boardId });
  };
  return (
    <Modal title="Nuova board" icon={<KanbanSquare size={16} />} width={640} onClose={close}>
      <div className="template-grid">
        {BOARD_TEMPLATES.map((template, index) => (
          <button
            key={template.id}
            type="button"
            className="template-tile"
            autoFocus={index === 0}
            data-autofocus={index === 0 ? '' : undefined}
            onClick={() => create(template.id)}
          >
            <span className="template-icon" aria-hidden="true">
              {template.icon}
            </span>
            <span className="template-text">
              <span className="template-name">
                {template.name}
                {template.origin === 'focalboard' && <span className="template-origin">Focalboard</span>}
              </span>
              <span className="template-description">{template.description}</span>
            </span>
          </button>
        ))}
      </div>
    </Modal>
  );
}
